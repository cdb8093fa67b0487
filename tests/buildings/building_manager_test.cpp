/*
 * Checks that the building manager keeps track of placed buildings and removes them when a battle
 * ends. It is a shared instance that listens on the event bus, so each test starts it after the
 * fixture's SetUp and clears it before the fixture is torn down. Weak references show whether a
 * building still exists once a frame has run.
 */
#include "buildings/building_manager.h"

#include <gtest/gtest.h>

#include "buildings/building_fixture.h"
#include "core/events_bus/events/exit_to_main_menu_event.h"
#include "data/events/game_end_event.h"

namespace Torvane {
namespace {

class BuildingManagerTest : public Testing::BuildingFixture {
protected:
    void SetUp() override {
        BuildingFixture::SetUp();
        Core::BuildingManager::I().Init();
    }
    void TearDown() override {
        // Has to come before the base TearDown, so that the shared instance does not carry this
        // test's buildings into the next one.
        Core::BuildingManager::I().Clear();
        BuildingFixture::TearDown();
    }
    static auto& Bus() { return Core::EventsBus::EventBusController::I().Bus(); }
};

TEST_F(BuildingManagerTest, TheEndOfTheMatchClearsTheBattlefield) {
    Engine::Ref<Building> a(&MakeBuilding(Team::Team1, {0, 0, 0}));
    Engine::Ref<Building> b(&MakeBuilding(Team::Team2, {10, 0, 0}));
    // Created but not placed, so no placed event is sent for it and the count below stays at 2.
    Engine::Ref<Building> held(&MakeBuilding(Team::Team1, {20, 0, 0}, false));
    EXPECT_EQ(Core::BuildingManager::I().Buildings().size(), 2u);
    Bus().Publish(Testing::Events::GameEndEvent(true, Race::Immortals));
    EXPECT_TRUE(Core::BuildingManager::I().Buildings().empty());
    // The manager's list empties at once, but the buildings are checked only after a frame has
    // completed their removal.
    Step(1);
    EXPECT_FALSE(a.IsAlive());
    EXPECT_FALSE(b.IsAlive());
    EXPECT_TRUE(held.IsAlive());  // never placed: the cursor discards it
}

TEST_F(BuildingManagerTest, LeavingForTheMainMenuClearsTheBattlefield) {
    Engine::Ref<Building> a(&MakeBuilding());
    Bus().Publish(Testing::Events::ExitToMainMenuEvent());
    Step(1);
    EXPECT_FALSE(a.IsAlive());
}

TEST_F(BuildingManagerTest, BuildingsGoneMeanwhileAreSkipped) {
    Building& sunk = MakeBuilding(Team::Team1, {0, 0, 0});
    Engine::Ref<Building> standing(&MakeBuilding(Team::Team1, {10, 0, 0}));
    sunk.Destroy();
    // Long enough for the fallen building to disappear, so Clear meets an entry whose building no
    // longer exists.
    Step(200);
    Core::BuildingManager::I().Clear();
    Step(1);
    EXPECT_FALSE(standing.IsAlive());
}

TEST_F(BuildingManagerTest, ASecondInitOnTheSameBusListensOnce) {
    // SetUp has already called Init once. A doubled subscription would list the building twice.
    Core::BuildingManager::I().Init();
    MakeBuilding();
    EXPECT_EQ(Core::BuildingManager::I().Buildings().size(), 1u);
}

TEST_F(BuildingManagerTest, InitForgetsTheBuildingsOfAnEarlierBattle) {
    MakeBuilding();
    // Clearing the bus also removes the manager's subscription, so Init must both empty the list
    // and listen again; the count of 1 at the end shows both.
    Core::EventsBus::EventBusController::I().Clear();
    Core::BuildingManager::I().Init();
    EXPECT_TRUE(Core::BuildingManager::I().Buildings().empty());
    MakeBuilding(Team::Team1, {10, 0, 0});
    EXPECT_EQ(Core::BuildingManager::I().Buildings().size(), 1u);
}

}  // namespace
}  // namespace Torvane
