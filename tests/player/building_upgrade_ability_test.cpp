/*
 * Checks how a tap on an own building turns into a paid upgrade or a removal. Taps travel through
 * the input source to the ability, which selects the building and fills the panel's view model
 * with the children of its current level. A raised click event carries the index of one of those
 * children back to the ability, and the tests then compare building level, gold and panel state.
 * Index order therefore matters throughout: 0 is the fixture's own branch and 1 is the tower that
 * SetUp appends.
 */
#include "player/building_upgrade_ability.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "data/events/game_end_event.h"
#include "engine/ui/button.h"
#include "player/battle_input_fixture.h"
#include "progression/user_progress_controller.h"
#include "progression/warleaders_config_loader.h"
#include "ui/building_upgrade_panel.h"
#include "core/popup_manager.h"

namespace Torvane {
namespace {

using Core::BuildingUpgradeAbility;
using Engine::Vector3;
using Panel = UI::BuildingUpgradePanel;

/// The upgrade dialogue in a battle: the fixture's three-level building, whose level 1 also
/// offers a tower level (no unit) as a second branch; the veteran's type is opened for the
/// user, the soldier's is not. The panel lives in a popup manager with a real remove button
/// on the screen; its upgrade slots are stood in for by raising its click event.
class BuildingUpgradeAbilityTest : public Testing::BattleInputFixture {
protected:
    static constexpr Vector3 kSite{4, 0, -6};
    static constexpr Engine::Vector2 kRemoveButton{1100.0f, 400.0f};

    void SetUp() override {
        BattleInputFixture::SetUp();
        soldier.type = Data::UnitType::Knight5;
        veteran.type = Data::UnitType::Gryphon3;
        // The tower is pushed to the back of the first level's children, so it gets index 1 and
        // has 250 hit points. Both children are level 2, so tests that must tell them apart look
        // at hit points or availability.
        Config::BuildingUpgradeNode tower = Level(2, 250, 0, nullptr, 90, 100, 9, "Cylinder");
        config.levelUpgradesTree.Nodes.push_back(tower);

        progress.Innitialize(Warleaders::WarleadersConfigLoader::LoadShipped());
        // Only the veteran's type is given. The loop below stops the set-up if the loaded progress
        // already holds the soldier's type, because the locked case would then prove nothing.
        progress.GiveUserUnit({Data::UnitType::Gryphon3});
        for (const auto& unit : progress.GetUserUnits()) ASSERT_NE(unit.UnitType, Data::UnitType::Knight5);
        // The holder receives the address of a fixture member, so the progress object has to live
        // as long as it is looked up there.
        Core::State::AppStateController::I()->GlobalManagerHolder().AddManager(&progress);

        Engine::GameObject& popups = Engine::World::CreateGameObject("Popups");
        popups.transform().SetParent(holder, false);
        Engine::GameObject& panelObject = Engine::World::CreateGameObject("UpgradePanel");
        // The panel starts inactive, so PanelShown() can turn true only through an opening.
        panelObject.SetActive(false);
        panelObject.transform().SetParent(&popups.transform(), false);
        panel = &panelObject.AddComponent<Panel>();
        // Half of the 80 by 40 size is taken off the centre, which puts the button at 1060 to 1140
        // across and 380 to 420 up. A tap at kRemoveButton then lands in its middle.
        Engine::GameObject& remove =
            Widget("RemoveButton", panelObject, kRemoveButton - Engine::Vector2(40, 20), {80, 40});
        panel->destroyBuildingButton = &remove.AddComponent<Engine::Button>();
        popups.AddComponent<UI::PopupManager>();

        ability = &Engine::World::CreateGameObject("UpgradeAbility").AddComponent<BuildingUpgradeAbility>();
        user->abilities.push_back(ability);
        Step(1);
        building = &Standing(Torvane::Team::Team1, kSite);
    }

    // Goes through the screen position of the site rather than calling the ability, so selection
    // and locking take part. The run afterwards gives the tap time to be handled.
    void TapBuilding() {
        source->Tap(ScreenOf(kSite));
        Run(1);
    }

    bool PanelShown() const { return panel->gameObject().activeSelf(); }

    // Reads the view model, not the widgets. Positions in the result match the index that
    // OnBuildingUpgradeClicked takes, and those in ShownAvailability().
    std::vector<int> ShownLevels() const {
        std::vector<int> levels;
        for (const auto& upgrade : panel->UpgradeViewModel().Upgrades)
            levels.push_back(upgrade.UpgradeNode.Config.Level);
        return levels;
    }
    std::vector<bool> ShownAvailability() const {
        std::vector<bool> available;
        for (const auto& upgrade : panel->UpgradeViewModel().Upgrades) available.push_back(upgrade.Available);
        return available;
    }

    Warleaders::UserProgressController progress;
    Panel* panel = nullptr;
    BuildingUpgradeAbility* ability = nullptr;
    Building* building = nullptr;
};

TEST_F(BuildingUpgradeAbilityTest, TappingAnOwnBuildingOpensThePanelWithEachChildOfItsLevel) {
    TapBuilding();
    EXPECT_TRUE(ability->UpgradePanelOpened());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(ability->Selected(), building->Behavior());
    EXPECT_EQ(ShownLevels(), (std::vector<int>{2, 2}));
    EXPECT_EQ(ShownAvailability(), (std::vector<bool>{true, true}));
}

// Calls the static rule directly, without a panel. With an empty unit list, only the node that
// names no unit remains available.
TEST_F(BuildingUpgradeAbilityTest, ALevelIsAvailableWithoutAUnitOrWithAnOwnedUnitType) {
    const std::vector<Warleaders::UserUnitAsset> units = {{Data::UnitType::Skeleton1}, {Data::UnitType::Gryphon3}};
    struct Case {
        Config::BaseUnitConfig* unit;
        bool available;
    };
    const Case cases[] = {{nullptr, true}, {&veteran, true}, {&soldier, false}};
    for (const Case& c : cases) {
        Config::BuildingUpgradeNode node;
        node.Config.Unit = c.unit;
        EXPECT_EQ(BuildingUpgradeAbility::IsAvailable(node, units), c.available);
        EXPECT_EQ(BuildingUpgradeAbility::IsAvailable(node, {}), c.unit == nullptr);
    }
}

TEST_F(BuildingUpgradeAbilityTest, AChildWhoseUnitTheUserLacksIsOfferedLocked) {
    // The first child is changed before the second building is placed, and that building is the
    // one tapped. The tower needs no unit, so the expected pair is locked, then available.
    config.levelUpgradesTree.Nodes[0].Config.Unit = &soldier;  // a type the user has not opened
    Building& other = Standing(Torvane::Team::Team1, {-4, 0, -6});
    source->Tap(ScreenOf({-4, 0, -6}));
    Run(1);
    EXPECT_EQ(ability->Selected(), other.Behavior());
    EXPECT_EQ(ShownAvailability(), (std::vector<bool>{false, true}));
}

TEST_F(BuildingUpgradeAbilityTest, WithExactlyTheCostTheUpgradeSucceedsAndThePanelShowsTheNextChoices) {
    TapBuilding();
    // 120 is the exact price of the first branch, so the balance ends at 0; the next test uses 119
    // to cover the other side of this limit.
    SetUserGold(120);
    panel->OnBuildingUpgradeClicked.Invoke(0);
    EXPECT_EQ(building->Lvl(), 2);
    EXPECT_EQ(gold->UserGoldAmount(), 0);
    ASSERT_EQ(upgraded.size(), 1u);
    EXPECT_TRUE(PanelShown());
    // The panel is refreshed within the click itself, as no frame runs in between. Level 2 of this
    // branch has a single child, level 3.
    EXPECT_EQ(ShownLevels(), (std::vector<int>{3}));
}

TEST_F(BuildingUpgradeAbilityTest, AnUpgradeTheUserCannotPayForChangesNothing) {
    TapBuilding();
    SetUserGold(119);
    panel->OnBuildingUpgradeClicked.Invoke(0);
    EXPECT_EQ(building->Lvl(), 1);
    EXPECT_EQ(gold->UserGoldAmount(), 119);
    EXPECT_TRUE(upgraded.empty());
}

TEST_F(BuildingUpgradeAbilityTest, TheLastLevelLeavesThePanelOpenWithNoUpgrades) {
    TapBuilding();
    SetUserGold(1000);
    panel->OnBuildingUpgradeClicked.Invoke(0);
    // The same index now means a child of level 2, because the first click has already moved the
    // building on. The two steps cost 120 and 180, which leaves 700 of 1000.
    panel->OnBuildingUpgradeClicked.Invoke(0);
    EXPECT_EQ(building->Lvl(), 3);
    EXPECT_EQ(gold->UserGoldAmount(), 1000 - 120 - 180);
    EXPECT_TRUE(ability->UpgradePanelOpened());
    EXPECT_TRUE(ShownLevels().empty());
}

TEST_F(BuildingUpgradeAbilityTest, TheRemoveButtonDestroysTheBuildingWithoutARefundAndClosesThePanel) {
    TapBuilding();
    // The gold is set after the panel opens and before the removal, so an unchanged 40 shows that
    // nothing is paid back.
    SetUserGold(40);
    source->Tap(kRemoveButton);
    Run(1);
    EXPECT_FALSE(building->IsStanding());
    EXPECT_EQ(gold->UserGoldAmount(), 40);
    EXPECT_FALSE(ability->UpgradePanelOpened());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(ability->Selected(), nullptr);
    EXPECT_EQ(destroyed.size(), 1u);
}

// The lock applies to opening, not to a panel that is already open. The first half taps while
// stopped; the second opens during play, stops the game and then still buys index 1.
TEST_F(BuildingUpgradeAbilityTest, WhileLockedATapOpensNothingButAnOpenPanelStaysUsable) {
    user->StopGame();
    TapBuilding();
    EXPECT_FALSE(ability->UpgradePanelOpened());
    EXPECT_FALSE(PanelShown());

    user->StartGame();
    TapBuilding();
    user->StopGame();
    SetUserGold(500);
    panel->OnBuildingUpgradeClicked.Invoke(1);
    EXPECT_EQ(building->Lvl(), 2);
    EXPECT_EQ(building->CurrentLevelConfig().Config.MaxHp, 250) << "the tower branch";
}

TEST_F(BuildingUpgradeAbilityTest, ABuildingWithBlockedUpdatesOpensNoPanel) {
    building->BlockUpdate(true);
    TapBuilding();
    EXPECT_FALSE(ability->UpgradePanelOpened());
    EXPECT_EQ(ability->Selected(), nullptr);
}

// Covers two separate ways to close: a tap on ground without a building, which needs a run to be
// handled, and the game end event, whose effect is checked right after publishing.
TEST_F(BuildingUpgradeAbilityTest, TappingEmptyGroundOrTheEndOfTheGameClosesThePanel) {
    TapBuilding();
    source->Tap(ScreenOf({-8, 0, 5}));
    Run(1);
    EXPECT_FALSE(ability->UpgradePanelOpened());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(ability->Selected(), nullptr);

    // The panel has to be open again here, otherwise the checks after the event would pass without
    // it doing anything.
    TapBuilding();
    ASSERT_TRUE(ability->UpgradePanelOpened());
    Core::EventsBus::EventBusController::I().Bus().Publish(Testing::Events::GameEndEvent(true, Race::Immortals));
    EXPECT_FALSE(ability->UpgradePanelOpened());
    EXPECT_FALSE(PanelShown());
}

// The panel moves from one building to the other without being closed first. The first click must
// raise only the first building and the second only the other, so a click has to act on the
// current selection. The first upgrade leaves 380 gold for the second.
TEST_F(BuildingUpgradeAbilityTest, TappingAnotherBuildingReopensThePanelForIt) {
    TapBuilding();
    Building& other = Standing(Torvane::Team::Team1, {-4, 0, -6});
    SetUserGold(500);
    panel->OnBuildingUpgradeClicked.Invoke(0);
    source->Tap(ScreenOf({-4, 0, -6}));
    Run(1);
    EXPECT_EQ(ability->Selected(), other.Behavior());
    EXPECT_EQ(ShownLevels(), (std::vector<int>{2, 2}));
    panel->OnBuildingUpgradeClicked.Invoke(1);
    EXPECT_EQ(other.Lvl(), 2);
    EXPECT_EQ(building->Lvl(), 2) << "one upgrade each; the handlers are subscribed once";
}

// Two children are on offer, so 0 and 1 are valid; 2 is the first index past the end and -1 lies
// below the start. The index has to be checked before payment, since the gold must stay at 500.
TEST_F(BuildingUpgradeAbilityTest, AnUpgradeIndexThatNamesNoChildIsRejected) {
    TapBuilding();
    SetUserGold(500);
    EXPECT_THROW(ability->OnBuildingUpgradeClicked(2), std::invalid_argument);
    EXPECT_THROW(ability->OnBuildingUpgradeClicked(-1), std::invalid_argument);
    EXPECT_EQ(gold->UserGoldAmount(), 500) << "nothing is charged";
}

}  // namespace
}  // namespace Torvane
