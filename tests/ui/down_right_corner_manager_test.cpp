/*
 * Tests the corner panel that shows the selected building and offers an upgrade. It is driven from
 * outside: a clicked or deselected event on the shared bus shows or hides its canvas, and a
 * scripted tap presses its upgrade button. SetUp gives the building config a second branch and
 * builds only the corner part of the HUD on its own canvas. The config has to be complete before
 * MakeBuilding is called, since the tests create their building from it.
 */
#include "ui/down_right_corner_manager.h"

#include <memory>

#include <gtest/gtest.h>

#include "buildings/building_fixture.h"
#include "content/prefabs/battle_hud_prefab.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_clicked_event.h"
#include "core/events_bus/events/building_deselected_event.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/core/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

namespace Events = Core::EventsBus::Events;

class DownRightCornerManagerTest : public Testing::BuildingFixture {
protected:
    void SetUp() override {
        BuildingFixture::SetUp();
        config.buildingName = "Barracks";
        config.cost = 150;
        config.icon = "Icon/Building/Barracks/1";
        // SetUp runs for every test, so the check keeps a sprite name from being registered twice
        // if the registry still holds it.
        if (!SpriteRegistry::Contains(config.icon)) SpriteRegistry::Register(Sprite{.name = config.icon});
        // A second branch at the first level: the panel's button takes it.
        config.levelUpgradesTree.Nodes.push_back(Level(2, 220, 3, &veteran, 130, 140, 9, "Capsule"));
        input = std::make_shared<ScriptedInputSource>();
        Input::SetSource(input);
        GameObject& root = World::Instantiate(Prefab("Hud", [](GameObject& hud) {
            hud.AddComponent<RectTransform>().StretchToParent();
            hud.AddComponent<Canvas>();
            GameObject& corner = World::CreateGameObject("CornerPanel");
            corner.transform().SetParent(&hud.transform(), false);
            Content::BattleHudPrefab::BuildCornerPanel(corner);
        }));
        // Looked up after the prefab is instantiated; the frame that follows lets the new
        // components start before an event is published.
        panel = root.GetComponentInChildren<DownRightCornerManager>();
        Step();
    }

    static void Publish(const auto& event) { Core::EventsBus::EventBusController::I().Bus().Publish(event); }
    // Taps at the centre of the button's world rectangle, then runs two frames so that the press
    // can be handled before the test looks at the result.
    void TapUpgrade() {
        const auto& rect = dynamic_cast<const RectTransform&>(panel->upgradeButton->transform());
        input->Tap(rect.GetWorldRect().center());
        Step(2);
    }

    std::shared_ptr<ScriptedInputSource> input;
    DownRightCornerManager* panel = nullptr;
};

TEST_F(DownRightCornerManagerTest, AClickedBuildingShowsThePanelWithItsNumbers) {
    EXPECT_FALSE(panel->Canvas()->enabled());
    Building& building = MakeBuilding();
    Publish(Events::BuildingClickedEvent(*building.Behavior()));
    EXPECT_TRUE(panel->Canvas()->enabled());
    EXPECT_EQ(panel->upgrText->text(), "Upgrade: 150");
    EXPECT_EQ(panel->buildingNameText->text(), "Barracks");
    EXPECT_EQ(panel->lvlText->text(), "Lvl: 1");
    ASSERT_NE(panel->buildingIcon->sprite, nullptr);
    // The icon is compared by name, so the panel must have resolved the config's string into a
    // registered sprite.
    EXPECT_EQ(panel->buildingIcon->sprite->name, config.icon);

    Publish(Events::BuildingDeselectedEvent());
    EXPECT_FALSE(panel->Canvas()->enabled());
}

TEST_F(DownRightCornerManagerTest, TheUpgradeButtonTakesTheSecondBranchWithoutCharging) {
    Building& building = MakeBuilding();
    // With no gold at all, the upgrade going through shows that this button does not check or take
    // a price.
    SetUserGold(0);
    Publish(Events::BuildingClickedEvent(*building.Behavior()));
    TapUpgrade();
    EXPECT_EQ(building.Lvl(), 2);
    // 220 is the health given to the branch added in SetUp, which tells it apart from the first
    // branch, also at level 2.
    EXPECT_EQ(building.CurrentLevelConfig().Config.MaxHp, 220);  // the second branch
    EXPECT_EQ(gold->UserGoldAmount(), 0);
    EXPECT_EQ(panel->lvlText->text(), "Lvl: 2");
}

TEST_F(DownRightCornerManagerTest, WithOneBranchOrNoBuildingTheButtonDoesNothing) {
    // A press before a building was clicked must be harmless, so the panel has to cope with having
    // no selection.
    TapUpgrade();  // nothing selected
    // Removes the branch added in SetUp and leaves one. The button takes the second branch, so the
    // building stays at level 1.
    config.levelUpgradesTree.Nodes.pop_back();
    Building& building = MakeBuilding();
    Publish(Events::BuildingClickedEvent(*building.Behavior()));
    TapUpgrade();
    EXPECT_EQ(building.Lvl(), 1);
    EXPECT_EQ(panel->lvlText->text(), "Lvl: 1");
}

}  // namespace
