/*
 * Tests the building counter and the limit message inside the full battle interface. A limit
 * manager is created first, then the interface prefab, whose label listens to the manager's
 * events. Tests add or delete buildings, or invoke the events directly, and read the label text,
 * the popups in the world and the popup pool. The manager has to exist before the interface does,
 * as the test without one shows.
 */
#include "ui/building_limit_ui.h"

#include <gtest/gtest.h>

#include "buildings/buildings_limit_manager.h"
#include "content/prefabs/battle_ui_prefab.h"
#include "core/pool.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "ui/battle_ui_fixture.h"
#include "ui/building_limit_popup.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

class BuildingLimitUITest : public Testing::BattleUIFixture {
protected:
    void SetUp() override {
        BattleUIFixture::SetUp();
        limits = &World::CreateGameObject("Limits").AddComponent<BuildingsLimitManager>();
        limits->buildingLimitConfig.maxBuildingsPerTeam = 10;
        ui = &World::Instantiate(Content::BattleUIPrefab::Create());
        limitUI = ui->GetComponentInChildren<BuildingLimitUI>(true);
        ASSERT_NE(limitUI, nullptr);
        // One step lets the new interface run its first frame before a test reads it.
        Step();
    }

    const std::string& Label() const { return limitUI->limitText->text(); }
    // Counts hidden popups too, so a reused popup still reads as 1 and a needless second one would
    // read as 2.
    static std::size_t Popups() { return World::FindObjectsOfType<BuildingLimitPopup>(true).size(); }

    BuildingsLimitManager* limits = nullptr;
    GameObject* ui = nullptr;
    BuildingLimitUI* limitUI = nullptr;
};

TEST_F(BuildingLimitUITest, TheLabelCountsTheUsersBuildingsAgainstTheLimit) {
    EXPECT_EQ(Label(), "0/10");
    limits->AddBuilding(Team::Team1);
    EXPECT_EQ(Label(), "1/10");
    limits->AddBuilding(Team::Team2);
    limits->AddBuilding(Team::Team2);
    EXPECT_EQ(Label(), "1/10");  // the computer's placements leave the label alone
    limits->DeleteBuilding(Team::Team2);
    EXPECT_EQ(Label(), "1/10");
    // Eleven more on top of the one already counted makes 12, two past the limit of 10.
    for (int i = 0; i < 11; ++i) limits->AddBuilding(Team::Team1);
    EXPECT_EQ(Label(), "12/10");  // nothing stops the user past the limit
    limits->DeleteBuilding(Team::Team1);
    EXPECT_EQ(Label(), "11/10");
}

TEST_F(BuildingLimitUITest, TheLimitMessageShowsForASecondAndIsReused) {
    // Invoking the event directly shows the message without first having to fill the team up to
    // its limit.
    limits->UserTryWithMaximum.Invoke();
    ASSERT_EQ(Popups(), 1u);
    BuildingLimitPopup* popup = World::FindObjectsOfType<BuildingLimitPopup>(true).front();
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->transform().parent(), &ui->transform());

    // The two checks stand on either side of the moment of hiding: still shown after 55 steps,
    // gone after 65.
    Step(55);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    Step(10);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<BuildingLimitPopup>(), 1u);

    limits->UserTryWithMaximum.Invoke();
    EXPECT_EQ(Popups(), 1u);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    // The pool drops from 1 to 0 while the world total stays at 1, so the same popup was taken out
    // again.
    EXPECT_EQ(Core::Pool::I().CountOf<BuildingLimitPopup>(), 0u);
}

TEST_F(BuildingLimitUITest, ALabelWithoutALimitManagerSaysSo) {
    // The manager goes before a second interface is created, so that one starts without it. The
    // limits pointer dangles from here on.
    World::DestroyImmediate(&limits->gameObject());
    LogCapture capture;
    World::Instantiate(Content::BattleUIPrefab::Create());
    Step();
    EXPECT_TRUE(capture.HasError("no BuildingsLimitManager"));
}

TEST_F(BuildingLimitUITest, ADestroyedLabelStopsListening) {
    World::DestroyImmediate(ui);
    EXPECT_EQ(limits->UserUpdateLabel.Count(), 0u);
    EXPECT_EQ(limits->UserTryWithMaximum.Count(), 0u);
    // With the label gone, a subscription left behind would be called here on a destroyed object.
    limits->AddBuilding(Team::Team1);
}

}  // namespace
