/*
 * Tests the player's opened buildings, opened units and warleaders, which the controller keeps in
 * memory and stores as three JSON strings in PlayerPrefs. Tests usually seed the store, initialise
 * the controller with a configuration, then compare its answers with the stored text. Initialising
 * creates absent records, adds missing start entries, and repairs or replaces records that cannot
 * be used, keeping a copy of the old text. Analytics events and availability updates are caught by
 * the fixture, so that their names and number can be checked.
 */
#include "progression/user_progress_controller.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/analytics_service.h"
#include "engine/core/debug.h"
#include "engine/storage/json_utility.h"
#include "engine/storage/player_prefs.h"
#include "progression/test_warleaders.h"
#include "progression/warleader_level_award_provider.h"
#include "support/game_fixture.h"

using namespace Torvane;
using namespace Torvane::Warleaders;
using Config::BuildingType;
using Data::UnitType;
using Engine::PlayerPrefs;

namespace {

// The stored text is compared character by character, so the order of entries, the order of keys
// and the compact spacing all matter here.
const char* const kFreshBuildings =
    R"({"OpenedBuildings":[{"BuildingType":0},{"BuildingType":1},{"BuildingType":7},{"BuildingType":8},{"BuildingType":4}]})";
const char* const kFreshUnits =
    R"({"OpenedUnits":[{"UnitType":12},{"UnitType":20},{"UnitType":0},{"UnitType":4},{"UnitType":7},)"
    R"({"UnitType":15},{"UnitType":26},{"UnitType":23},{"UnitType":17}]})";
const char* const kFreshWarleaders = R"({"Warleaders":[{"Experience":0,"Level":1,"Id":0},{"Experience":0,"Level":1,"Id":1}]})";

class UserProgressControllerTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AnalyticsService::SetSink([this](std::string_view name) { analytics.emplace_back(name); });
        // Replaces a static hook with a counter, so tests can tell how often an update was asked
        // for.
        UserProgressController::SetBuildingsAvailabilityUpdater([this] { ++availabilityUpdates; });
    }
    void TearDown() override {
        // The hook is static and its lambda holds this fixture's address, so it has to be removed
        // before the fixture is destroyed.
        UserProgressController::ResetBuildingsAvailabilityUpdater();
        GameFixture::TearDown();
    }
    // Separate from SetUp so that a test can seed PlayerPrefs before the controller reads it.
    void Start() { controller.Innitialize(config); }

    // Thresholds 0, 100, 300, 600.
    std::shared_ptr<const WarleadersConfig> config = Testing::MakeWarleadersConfig();
    UserProgressController controller;
    std::vector<std::string> analytics;
    int availabilityUpdates = 0;
};

}  // namespace

TEST_F(UserProgressControllerTest, FirstStartStoresTheStartRecords) {
    Start();
    EXPECT_EQ(PlayerPrefs::GetString("user_buildings"), kFreshBuildings);
    EXPECT_EQ(PlayerPrefs::GetString("user_units"), kFreshUnits);
    EXPECT_EQ(PlayerPrefs::GetString("user_warleader"), kFreshWarleaders);
    // Storing the start records as a whole asks for no availability update, unlike granting units
    // one by one.
    EXPECT_EQ(availabilityUpdates, 0);
    auto first = controller.GetUserWarleader(WarleaderId::Warleader1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Level(), 1);
    // Compares addresses: the warleader refers to the entry inside the shared configuration, not
    // to a copy.
    EXPECT_EQ(first->Config(), config->GetWarleadersConfig(WarleaderId::Warleader1));
    ASSERT_NE(controller.GetUserWarleader(WarleaderId::Warleader2), nullptr);
}

TEST_F(UserProgressControllerTest, AnOlderStoreGainsOnlyTheMissingStartEntriesAtTheEnd) {
    PlayerPrefs::SetString("user_buildings", R"({"OpenedBuildings":[{"BuildingType":7},{"BuildingType":12}]})");
    PlayerPrefs::SetString("user_units", R"({"OpenedUnits":[{"UnitType":0},{"UnitType":8},{"UnitType":12}]})");
    Start();
    // The stored Graveyard and Hammer keep their places. The start entries 0, 1, 8 and 4 follow in
    // the order of the start record, and 7, the Graveyard, is not added twice.
    const std::vector<UserBuildingAsset> buildings = {{BuildingType::Graveyard},   {BuildingType::Hammer},
                                                      {BuildingType::Tent},        {BuildingType::GryphonAviary},
                                                      {BuildingType::SpiritTower}, {BuildingType::AxeBarrack}};
    EXPECT_EQ(controller.GetUserOpenedBuildings(), buildings);
    const std::vector<UserUnitAsset> units = {
        {UnitType::Skeleton1}, {UnitType::Knight2}, {UnitType::Angel1}, {UnitType::AxeGirl1},    {UnitType::Gryphon1},
        {UnitType::Knight1},   {UnitType::Death1},  {UnitType::Ballista1}, {UnitType::FallenSoul1}, {UnitType::Ghost1}};
    EXPECT_EQ(controller.GetUserUnits(), units);
    // Seven start units were missing, and each one granted asks for an update; the four added
    // buildings ask for none.
    EXPECT_EQ(availabilityUpdates, 7);
    // What is in memory is what is stored.
    EXPECT_EQ(Engine::JsonUtility::FromJson<UserBuildingsAsset>(PlayerPrefs::GetString("user_buildings")).OpenedBuildings,
              buildings);
    EXPECT_EQ(Engine::JsonUtility::FromJson<UserUnitsAsset>(PlayerPrefs::GetString("user_units")).OpenedUnits, units);
}

TEST_F(UserProgressControllerTest, GrantingWhatIsOpenedAlreadyWritesNothing) {
    // Spaced text: any rewrite would compact it.
    const std::string buildings = std::string(kFreshBuildings).insert(1, " ");
    const std::string units = std::string(kFreshUnits).insert(1, " ");
    PlayerPrefs::SetString("user_buildings", buildings);
    PlayerPrefs::SetString("user_units", units);
    Start();
    // Both are start entries, types 8 and 17, so these grants are duplicates and must leave the
    // spaced text untouched.
    controller.GiveUserBuilding({BuildingType::SpiritTower});
    controller.GiveUserUnit({UnitType::Ghost1});
    EXPECT_EQ(PlayerPrefs::GetString("user_buildings"), buildings);
    EXPECT_EQ(PlayerPrefs::GetString("user_units"), units);
    EXPECT_EQ(availabilityUpdates, 0);

    // Types 13 and 8 are new, so both lists grow at the end. The closing brackets in the searched
    // text prove that the new entry is the last one.
    controller.GiveUserBuilding({BuildingType::MageTower});
    controller.GiveUserUnit({UnitType::Knight2});
    EXPECT_EQ(controller.GetUserOpenedBuildings().back(), UserBuildingAsset{BuildingType::MageTower});
    EXPECT_EQ(controller.GetUserUnits().back(), UserUnitAsset{UnitType::Knight2});
    EXPECT_NE(PlayerPrefs::GetString("user_buildings").find(R"({"BuildingType":13}]})"), std::string::npos);
    EXPECT_NE(PlayerPrefs::GetString("user_units").find(R"({"UnitType":8}]})"), std::string::npos);
    // Two grants, one update: it belongs to the unit, not to the building.
    EXPECT_EQ(availabilityUpdates, 1);
}

TEST_F(UserProgressControllerTest, OpenedListsAreCopies) {
    Start();
    // Changing the returned lists must not reach the controller, which still reports its 5
    // buildings and 9 units.
    auto buildings = controller.GetUserOpenedBuildings();
    buildings.clear();
    auto units = controller.GetUserUnits();
    units.push_back({UnitType::Knight5});
    EXPECT_EQ(controller.GetUserOpenedBuildings().size(), 5u);
    EXPECT_EQ(controller.GetUserUnits().size(), 9u);
}

TEST_F(UserProgressControllerTest, ExperienceLevelsUpReportsItAndIsStored) {
    Start();
    // Starts as true to show that the call sets the flag to false when no level is gained.
    bool levelled = true;
    controller.GiveWarleaderExperience(WarleaderId::Warleader1, 60, levelled);
    EXPECT_FALSE(levelled);
    EXPECT_TRUE(analytics.empty());
    // Experience below the first threshold of 100 is stored as well, although nothing else
    // happens.
    EXPECT_EQ(PlayerPrefs::GetString("user_warleader"),
              R"({"Warleaders":[{"Experience":60,"Level":1,"Id":0},{"Experience":0,"Level":1,"Id":1}]})");

    // 60 + 400 = 460 passes 100 and 300, yet one grant climbs a single level, so the warleader
    // stops at 2.
    controller.GiveWarleaderExperience(WarleaderId::Warleader1, 400, levelled);  // past two thresholds
    EXPECT_TRUE(levelled);
    // Reaching a threshold exactly is enough: 100 gives level 2.
    controller.GiveWarleaderExperience(WarleaderId::Warleader2, 100, levelled);
    EXPECT_TRUE(levelled);
    // The event carries the name of the race, not the warleader's id, and one is sent for each
    // level gained.
    EXPECT_EQ(analytics, (std::vector<std::string>{"Kingdom_level_2_achieved", "Immortals_level_2_achieved"}));
    EXPECT_EQ(PlayerPrefs::GetString("user_warleader"),
              R"({"Warleaders":[{"Experience":460,"Level":2,"Id":0},{"Experience":100,"Level":2,"Id":1}]})");

    // The next grant, even of nothing, climbs the threshold already met.
    controller.GiveWarleaderExperience(WarleaderId::Warleader1, 0, levelled);
    EXPECT_TRUE(levelled);
    EXPECT_EQ(analytics.back(), "Kingdom_level_3_achieved");
    auto w = controller.GetUserWarleader(WarleaderId::Warleader1);
    // Levels counts from zero, so level 3 sits at index 2 and Level() - 2 is the level before it.
    // The awards are the difference between the two.
    auto awards = WarleaderLevelAwardProvider::GetAwardsFromLevelUp(
        w->Config()->Levels[static_cast<std::size_t>(w->Level() - 2)].Stats, w->WarleadersStats());
    EXPECT_FALSE(awards.empty());

    // A new controller reads back the same warleaders.
    UserProgressController again;
    again.Innitialize(config);
    EXPECT_EQ(again.GetUserWarleader(WarleaderId::Warleader1)->Experience(), 460);
    EXPECT_EQ(again.GetUserWarleader(WarleaderId::Warleader1)->Level(), 3);
    EXPECT_EQ(again.GetUserWarleader(WarleaderId::Warleader2)->Level(), 2);
}

TEST_F(UserProgressControllerTest, ExperienceForAnUnknownWarleaderIsACallerError) {
    Start();
    bool levelled = false;
    // Id 5 has no warleader. Both this and a missing configuration are reported by an exception
    // instead of being skipped quietly.
    EXPECT_THROW(controller.GiveWarleaderExperience(static_cast<WarleaderId>(5), 10, levelled), std::invalid_argument);
    EXPECT_THROW(controller.Innitialize(nullptr), std::invalid_argument);
}

TEST_F(UserProgressControllerTest, AnUnreadableRecordFallsBackAndKeepsTheOriginal) {
    struct Case {
        const char* key;
        const char* fresh;
    };
    const Case cases[] = {{"user_buildings", kFreshBuildings}, {"user_units", kFreshUnits}, {"user_warleader", kFreshWarleaders}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Clears what the previous case left, including its ".unreadable" copy, so that each
        // record is broken on its own.
        PlayerPrefs::DeleteAll();
        // Thirty characters end inside the first list entry, which makes the JSON incomplete for
        // each of the three records.
        const std::string broken = std::string(c.fresh).substr(0, 30);
        PlayerPrefs::SetString(c.key, broken);
        Engine::LogCapture log;
        // A new controller per case, so nothing loaded earlier can stand in for the broken record.
        UserProgressController fresh;
        fresh.Innitialize(config);
        EXPECT_TRUE(log.HasError(std::string("\"") + c.key + "\" is unreadable"));
        EXPECT_EQ(PlayerPrefs::GetString(c.key), c.fresh);
        // The start record takes over the key, while the broken text survives under a second key.
        EXPECT_EQ(PlayerPrefs::GetString(std::string(c.key) + ".unreadable"), broken);
    }
}

TEST_F(UserProgressControllerTest, StoredWarleadersThatDoNotFitTheConfigurationAreRepairedAndKept) {
    // A level beyond the four configured, an unknown id, and no Warleader2.
    const std::string stored = R"({"Warleaders":[{"Experience":900,"Level":9,"Id":0},{"Experience":50,"Level":1,"Id":4}]})";
    PlayerPrefs::SetString("user_warleader", stored);
    Engine::LogCapture log;
    Start();
    // The three faults are gathered into one error message, which the next checks search for its
    // parts.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.HasError("Warleader1 level 9 lies outside 1 to 4"));
    EXPECT_TRUE(log.HasError("id 4 has no configured levels"));
    EXPECT_TRUE(log.HasError("Warleader2 was missing"));
    // The text was valid JSON, but it is copied aside all the same because the repair discards
    // some of its data.
    EXPECT_EQ(PlayerPrefs::GetString("user_warleader.unreadable"), stored);
    // Level 9 is lowered to 4, the highest configured, with its 900 experience kept. Id 4 is
    // dropped and Warleader2 is added at level 1.
    EXPECT_EQ(PlayerPrefs::GetString("user_warleader"),
              R"({"Warleaders":[{"Experience":900,"Level":4,"Id":0},{"Experience":0,"Level":1,"Id":1}]})");
}

TEST_F(UserProgressControllerTest, AConfigurationWithoutAWarleaderLeavesItOut) {
    auto onlyKingdom = std::make_shared<WarleadersConfig>();
    // Dereferenced to copy the entry, so the new configuration owns its own Warleader1.
    onlyKingdom->_warleaderConfigs.push_back(*config->GetWarleadersConfig(WarleaderId::Warleader1));
    Engine::LogCapture log;
    controller.Innitialize(onlyKingdom);
    EXPECT_TRUE(log.HasError("no levels for Warleader2"));
    EXPECT_NE(controller.GetUserWarleader(WarleaderId::Warleader1), nullptr);
    // A warleader without configured levels is not created, so callers get null for it and must
    // check.
    EXPECT_EQ(controller.GetUserWarleader(WarleaderId::Warleader2), nullptr);
}
