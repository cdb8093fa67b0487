/*
 * Checks how the service stores a race's chosen set of three buildings in the player preferences
 * and reads it back. A set is saved as JSON holding indexes into the race's standard list, so a
 * stub provider with five named configurations per race stands behind the service. Reading turns
 * the indexes back into configurations, and falls back to the first three when there is no usable
 * record. The last tests find the provider through the global registry and check HasData on its
 * own.
 */
#include "buildings/building_set_service.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/state/app_state_controller.h"
#include "data/base_building_config.h"
#include "data/building_set.h"
#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/storage/player_prefs.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

namespace Torvane {
namespace {

using Config::BaseBuildingConfig;
using Engine::PlayerPrefs;

/// A race's standard list of five buildings per race.
class StandartBuildings : public IStandartBuildingsProvider {
public:
    // The names run from Kingdom0 to Kingdom4 and Immortals0 to Immortals4. They matter because
    // the service matches buildings by asset name.
    StandartBuildings() {
        for (std::size_t i = 0; i < kingdom.size(); ++i) {
            kingdom[i].SetAssetIdentity("Kingdom" + std::to_string(i), "BarracksConfig");
            immortals[i].SetAssetIdentity("Immortals" + std::to_string(i), "BarracksConfig");
        }
    }
    // Returns pointers into this object's arrays in list order, so they are valid only as long as
    // the provider lives. Any race other than Kingdom gets the second list.
    std::vector<BaseBuildingConfig*> GetStandartBuildings(Race race) const override {
        auto& list = race == Race::Kingdom ? kingdom : immortals;
        std::vector<BaseBuildingConfig*> out;
        for (auto& b : list) out.push_back(&b);
        return out;
    }
    mutable std::array<BaseBuildingConfig, 5> kingdom;  // handed out as the game hands out its assets
    mutable std::array<BaseBuildingConfig, 5> immortals;
};

/// The race service as the global registry holds it.
class RaceServiceStub : public Engine::Behaviour, public StandartBuildings {};

class BuildingSetServiceTest : public Testing::GameFixture {
protected:
    // Turns indexes into configurations in the order given, so Kingdom({3, 0, 2}) gives the
    // fourth, first and third. Expected values must therefore be written in the order the service
    // returns them.
    std::vector<BaseBuildingConfig*> Kingdom(std::initializer_list<int> indexes) {
        std::vector<BaseBuildingConfig*> out;
        for (int i : indexes) out.push_back(&standart.kingdom[static_cast<std::size_t>(i)]);
        return out;
    }

    // Must be declared before service, which is constructed from it; members are initialized in
    // order of declaration.
    StandartBuildings standart;
    BuildingSetService service{standart};
};

TEST_F(BuildingSetServiceTest, WithNoRecordARaceGetsItsFirstThreeBuildings) {
    EXPECT_EQ(service.GetIngameBuildingConfigs(Race::Kingdom), Kingdom({0, 1, 2}));
}

TEST_F(BuildingSetServiceTest, AStoredSetComesBackInTheStandardListsOrder) {
    service.SetInGameBuildingConfigs(Kingdom({3, 0, 2}), Race::Kingdom);
    // The record keeps the order in which the set was given; sorting into list order happens on
    // reading, which is why the next line expects 0, 2, 3.
    EXPECT_EQ(PlayerPrefs::GetString("KingdomBuildingIndexes"), R"({"indexes":[3,0,2]})");
    EXPECT_EQ(service.GetIngameBuildingConfigs(Race::Kingdom), Kingdom({0, 2, 3}));
    // The other race keeps its own set.
    EXPECT_FALSE(PlayerPrefs::HasKey("ImmortalsBuildingIndexes"));
    EXPECT_EQ(service.GetIngameBuildingConfigs(Race::Immortals).at(0), &standart.immortals[0]);
}

TEST_F(BuildingSetServiceTest, BuildingsAreMatchedByAssetName) {
    BaseBuildingConfig copy;
    copy.SetAssetIdentity("Kingdom4", "BarracksConfig");
    BaseBuildingConfig stranger;
    stranger.SetAssetIdentity("Elsewhere", "BarracksConfig");
    // The copy is a different object but shares the name Kingdom4, so it is stored as 4. The
    // stranger's name is not in the list and is stored as 0, and the last one as 1.
    service.SetInGameBuildingConfigs({&copy, &stranger, &standart.kingdom[1]}, Race::Kingdom);
    EXPECT_EQ(PlayerPrefs::GetString("KingdomBuildingIndexes"), R"({"indexes":[4,0,1]})");
}

// A stored record, the buildings it should yield, and whether reading it should log an error that
// names the key.
struct StoredCase {
    const char* record;
    std::vector<int> expected;  // indexes into the standard list
    bool logged;
};

class BuildingSetServiceReadTest : public BuildingSetServiceTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(BuildingSetServiceReadTest, ReadsTheStoredIndexes) {
    const StoredCase c = GetParam();
    PlayerPrefs::SetString("KingdomBuildingIndexes", c.record);
    // An unrelated entry, there to show that a bad record does not lead to other preferences being
    // wiped.
    PlayerPrefs::SetString("LastRace", "Kingdom");
    Engine::LogCapture log;
    std::vector<BaseBuildingConfig*> expected;
    for (int i : c.expected) expected.push_back(&standart.kingdom[static_cast<std::size_t>(i)]);
    EXPECT_EQ(service.GetIngameBuildingConfigs(Race::Kingdom), expected);
    EXPECT_EQ(log.HasError("KingdomBuildingIndexes"), c.logged);
    // A record that cannot be read is kept as it is, and so is everything else.
    EXPECT_EQ(PlayerPrefs::GetString("KingdomBuildingIndexes"), c.record);
    EXPECT_EQ(PlayerPrefs::GetString("LastRace"), "Kingdom");
}

// Two outcomes differ here. A readable record of three indexes is used even if some point outside
// the list, so [0,9,-1] gives just one building. A record that is unreadable or has the wrong
// count gives the first three and logs an error, while missing or empty indexes give the first
// three silently.
INSTANTIATE_TEST_SUITE_P(
    Records, BuildingSetServiceReadTest,
    ::testing::Values(StoredCase{R"({"indexes":[4,4,1]})", {1, 4, 4}, false},   // twice stored, twice given
                      StoredCase{R"({"indexes":[0,9,-1]})", {0}, false},        // outside the list: nothing
                      StoredCase{R"({})", {0, 1, 2}, false},                   // no indexes
                      StoredCase{R"({"indexes":[]})", {0, 1, 2}, false},
                      StoredCase{R"({"indexes":[1,2})", {0, 1, 2}, true},       // cut off
                      StoredCase{R"({"indexes":"0,1,2"})", {0, 1, 2}, true},    // wrong type
                      StoredCase{R"({"indexes":[3,4]})", {0, 1, 2}, true},      // not three
                      StoredCase{"", {0, 1, 2}, true}));

TEST_F(BuildingSetServiceTest, StoringFewerThanThreeBuildingsOrAMissingOneIsRefused) {
    EXPECT_THROW(service.SetInGameBuildingConfigs(Kingdom({0, 1}), Race::Kingdom), std::invalid_argument);
    EXPECT_THROW(service.SetInGameBuildingConfigs({&standart.kingdom[0], nullptr, &standart.kingdom[1]}, Race::Kingdom),
                 std::invalid_argument);
    // Both refusals come before anything is written, so no partial record is left behind.
    EXPECT_FALSE(PlayerPrefs::HasKey("KingdomBuildingIndexes"));
}

TEST_F(BuildingSetServiceTest, TheRaceServiceIsFoundInTheGlobalRegistry) {
    auto& controller = Engine::World::CreateGameObject("App").AddComponent<Core::State::AppStateController>();
    auto& race = Engine::World::CreateGameObject("RaceService").AddComponent<RaceServiceStub>();
    // The provider has to be registered before the service asks for it. A service constructed
    // without arguments looks it up there.
    controller.GlobalManagerHolder().AddManager(&race);
    BuildingSetService fromRegistry;
    EXPECT_EQ(fromRegistry.GetIngameBuildingConfigs(Race::Immortals).at(2), &race.immortals[2]);
}

TEST_F(BuildingSetServiceTest, WithoutARaceServiceTheSetIsEmptyAndSaysWhy) {
    Engine::LogCapture log;
    // No controller or provider exists in this test, so the lookup fails; the result is an empty
    // set and a logged error rather than an exception.
    BuildingSetService fromRegistry;
    EXPECT_TRUE(fromRegistry.GetIngameBuildingConfigs(Race::Kingdom).empty());
    EXPECT_TRUE(log.HasError("race service"));
}

TEST(BuildingSetServiceHasData, NeedsThreeOrMoreBuildingsAllPresent) {
    BaseBuildingConfig a, b, c;
    BuildingSet set;
    EXPECT_FALSE(BuildingSetService::HasData(nullptr));
    EXPECT_FALSE(BuildingSetService::HasData(&set));
    // Two buildings are one too few, though both are present.
    set.SetConfigs({&a, &b});
    EXPECT_FALSE(BuildingSetService::HasData(&set));
    set.SetConfigs({&a, &b, &c});
    EXPECT_TRUE(BuildingSetService::HasData(&set));
    // The set now has four entries, more than enough, but the last refers to nothing, and one such
    // entry is enough to fail the check.
    set.buildingConfigs.push_back(Engine::AssetRef<BaseBuildingConfig>());
    EXPECT_FALSE(BuildingSetService::HasData(&set));
}

}  // namespace
}  // namespace Torvane
