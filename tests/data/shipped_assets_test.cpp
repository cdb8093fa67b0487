/*
 * Loads the real assets folder into a database before each test and checks that the content is
 * complete and fits together. The first two tests look for faults, once in the loaded database and
 * once through the separate asset check. The rest compare the content with the enums and with
 * expected names, counts and levels, so a deliberate change to the assets can require a change
 * here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/asset_check.h"
#include "data/asset_kinds.h"
#include "data/base_building_config.h"
#include "data/building_set.h"
#include "data/effects_config.h"
#include "data/passive_ability.h"
#include "data/race_config.h"
#include "data/race_set.h"
#include "data/unit_configs_config.h"
#include "engine/storage/xml_serializer.h"
#include "match/game_assets.h"
#include "support/game_fixture.h"
#include "support/paths.h"

using namespace Torvane;

class ShippedAssetsTest : public Testing::GameFixture {
protected:
    // The order matters: the base fixture comes first, and the kinds must be registered before
    // Load, which needs them to turn the asset files into objects.
    void SetUp() override {
        GameFixture::SetUp();
        RegisterGameAssetKinds(db);
        db.Load(Root());
    }
    static std::filesystem::path Root() { return Torvane::Testing::SourceDir() / "assets"; }
    Engine::AssetDatabase db;
};

TEST_F(ShippedAssetsTest, LoadWithoutAFault) {
    for (const auto& fault : db.faults()) ADD_FAILURE() << fault.ToString();
    // A lower bound rather than an exact count, so assets can be added freely, while a load that
    // finds next to nothing cannot pass just because it reports no fault.
    EXPECT_GT(db.assets().size(), 90u);
}

// The check receives the root and the function that registers the kinds, and does not use the db
// of this fixture. Each fault becomes a failure of its own, so one run lists them all.
TEST_F(ShippedAssetsTest, PassTheAssetCheck) {
    Data::AssetCheckOptions options;
    options.assetsRoot = Root();
    options.verbose = true;
    options.registerKinds = RegisterGameAssetKinds;
    Data::AssetCheckResult result = Data::CheckAssets(options);
    for (const auto& fault : result.faults) ADD_FAILURE() << fault.ToString();
    // The summary must contain this exact line; a prefab that the check skips has to be reported
    // and not passed over in silence.
    EXPECT_TRUE(std::any_of(result.summary.begin(), result.summary.end(),
                            [](const std::string& line) { return line == "not checked: prefab Unit/Knight1 (units/Knight1.json)"; }));
}

// A multiset keeps duplicates, so a count of 1 rules out both a missing configuration (0) and a
// doubled one (2 or more). The loops walk the enum name tables, so a newly added type fails here
// until it has an asset.
TEST_F(ShippedAssetsTest, EveryUnitTypeAndBuildingTypeHasExactlyOneConfiguration) {
    std::multiset<Data::UnitType> units;
    for (auto* unit : db.All<Config::BaseUnitConfig>()) units.insert(unit->type);
    for (const auto& [name, type] : TorvaneXmlEnumNames(Data::UnitType{}).entries) EXPECT_EQ(units.count(type), 1u) << name;
    std::multiset<Config::BuildingType> buildings;
    for (auto* building : db.All<Config::BaseBuildingConfig>()) buildings.insert(building->buildingType);
    for (const auto& [name, type] : TorvaneXmlEnumNames(Config::BuildingType{}).entries)
        EXPECT_EQ(buildings.count(type), 1u) << name;
}

TEST_F(ShippedAssetsTest, BothRacesWithTheirCastlesAndStartSets) {
    auto* races = db.Find<Config::RaceSet>("Races");
    ASSERT_NE(races, nullptr);
    // Fatal, because the two entries are read by index right after it. Their order is part of what
    // is checked: Kingdom first, Immortals second.
    ASSERT_EQ(races->RaceConfigs().size(), 2u);
    RaceConfig* kingdom = races->RaceConfigs()[0];
    RaceConfig* immortals = races->RaceConfigs()[1];
    EXPECT_EQ(kingdom->RaceName(), "Kingdom");
    EXPECT_EQ(immortals->RaceName(), "Immortals");
    EXPECT_FALSE(kingdom->Equals(immortals));
    EXPECT_EQ(kingdom->CastleConfig()->race, Race::Kingdom);
    EXPECT_EQ(immortals->CastleConfig()->MaxHp(), 4000);

    // Collects the asset names in the order of the set, so that the comparison covers the order as
    // well as the members.
    auto names = [](BuildingSet* set) {
        std::vector<std::string> out;
        for (auto* b : set->BuildingConfigs()) out.push_back(b->assetName());
        return out;
    };
    auto kingdomSet = names(kingdom->GlobalBuildingSet());
    auto immortalsSet = names(immortals->GlobalBuildingSet());
    // Only the first three names are compared, so buildings can be added after them without
    // touching this test.
    EXPECT_EQ(std::vector<std::string>(kingdomSet.begin(), kingdomSet.begin() + 3),
              (std::vector<std::string>{"Tent", "GryphonAviary", "AltarOfKings"}));
    EXPECT_EQ(std::vector<std::string>(immortalsSet.begin(), immortalsSet.begin() + 3),
              (std::vector<std::string>{"Graveyard", "SpiritTower", "AxeBarrack"}));
}

// Checks the depth of several upgrade trees and how ownership opens their levels. The depths
// differ by building: 5 for Tent, 4 for Graveyard and 1 for BallistaAngar.
TEST_F(ShippedAssetsTest, UpgradeTreesClimbTheUnitLevelsAndOpenWithOwnedUnits) {
    auto* tent = db.Find<Config::BaseBuildingConfig>("Tent");
    ASSERT_NE(tent, nullptr);
    EXPECT_EQ(tent->GetMaxLevels(), 5);
    EXPECT_EQ(tent->LevelUgradeTree().Config.Unit->type, Data::UnitType::Knight1);
    // Two units are owned, so the root and its first child are open while the grandchild stays
    // closed: owning the first two levels does not open the third.
    tent->UpdateLevelsAvailability({Data::UnitType::Knight1, Data::UnitType::Knight2});
    const auto& root = tent->LevelUgradeTree();
    EXPECT_TRUE(root.Config.UpdateAvialable);
    EXPECT_TRUE(root.Nodes[0].Config.UpdateAvialable);
    EXPECT_FALSE(root.Nodes[0].Nodes[0].Config.UpdateAvialable);
    EXPECT_EQ(db.Find<Config::BaseBuildingConfig>("Graveyard")->GetMaxLevels(), 4);
    EXPECT_EQ(db.Find<Config::BaseBuildingConfig>("BallistaAngar")->GetMaxLevels(), 1);
    EXPECT_EQ(db.Find<Config::BaseBuildingConfig>("GryphonAviary")->Name(), "Gryphon Aviary");
}

TEST_F(ShippedAssetsTest, TalentsAndGroupsCoverTheKindsInKindOrderAndSettingsAreThere) {
    auto passives = db.All<PassiveAbility>();
    ASSERT_EQ(passives.size(), 6u);  // the talent kinds: Skeleton .. Angel
    for (auto* passive : passives) {
        // Six talent kinds are numbered 0 to 5, so a talent for a kind numbered 6 or above fails
        // here.
        EXPECT_LT(static_cast<int>(passive->unitKind), 6) << passive->assetName();
        // The call to at(0) also requires each talent to have at least one ability, since it
        // throws on an empty list.
        EXPECT_TRUE(passive->abilities.at(0).modifiers.empty()) << passive->assetName();  // the placeholder
    }
    EXPECT_EQ(db.All<UnitConfigsConfig>().size(), 9u);
    auto* knights = db.Find<UnitConfigsConfig>("KnightUnits");
    ASSERT_NE(knights, nullptr);
    EXPECT_EQ(knights->UnitConfigs().size(), 5u);
    auto* effects = db.Find<EffectsConfig>("Effects");
    ASSERT_NE(effects, nullptr);
    EXPECT_NE(effects->Vampirism(), nullptr);
    // The timer is fetched with FindRecord instead of Find, and is checked for null before it is
    // read.
    ASSERT_NE(db.FindRecord<TimerConfig>("Timer"), nullptr);
    EXPECT_FLOAT_EQ(db.FindRecord<TimerConfig>("Timer")->SpawnTime(), 10);
}
