/*
 * Drives the building upgrade panel inside the real battle UI prefab, from view models in to
 * clicks out. SetUp shows the UI and records the panel's two events in upgradeClicks and
 * removeClicks. Open passes a list of upgrades to Init, shows the panel and runs a frame, after
 * which the tests read the slots or tap them. Gold is a separate input: UpdateBuildAvailability
 * recolours the slots for a given amount, while a locked upgrade is decided by the view model's
 * Available flag.
 */
#include "ui/building_upgrade_panel.h"

#include <vector>

#include <gtest/gtest.h>

#include "content/prefabs/battle_ui_prefab.h"
#include "engine/ui/button.h"
#include "engine/core/game_object.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "ui/battle_ui_fixture.h"
#include "ui/building_upgrade_button.h"
#include "player/game_ui_behavior.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

using Panel = UI::BuildingUpgradePanel;
using Slot = UI::BuildingUpgradeButton;

class BuildingUpgradePanelTest : public Testing::BattleUIFixture {
protected:
    // The fatal asserts guard the rest: when one fails here, GoogleTest skips the test body, so no
    // test runs on a null panel or with a slot count other than three.
    void SetUp() override {
        BattleUIFixture::SetUp();
        GameObject& root = World::Instantiate(Content::BattleUIPrefab::Create());
        root.GetComponent<GameUI::GameUIBehavior>()->Show();
        panel = root.GetComponentInChildren<Panel>(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->buildingUpgradeButtons.size(), 3u);
        // Subscribed once per test. Close drops these handlers and Open does not add them again,
        // which the close test relies on.
        panel->OnBuildingUpgradeClicked.Subscribe(
            Delegate<void(int)>(this, [this](int i) { upgradeClicks.push_back(i); }));
        panel->OnBuildingRemoveClicked.Subscribe(Delegate<void()>(this, [this] { ++removeClicks; }));
    }

    static Panel::BuildingUpgradeViewModel Upgrade(int cost, bool available, const char* icon = "") {
        Panel::BuildingUpgradeViewModel model;
        model.UpgradeNode.Config.Cost = cost;
        model.UpgradeNode.Config.Icon = icon;
        model.Available = available;
        return model;
    }

    // Init comes before Show so that the panel appears with its new content. The frame afterwards
    // matters to taps, which aim at slot rectangles that the layout has to place first. It can be
    // called again without Close to swap the content.
    void Open(std::vector<Panel::BuildingUpgradeViewModel> upgrades) {
        panel->Init(Panel::UpgradesViewModel{std::move(upgrades)});
        panel->Show();
        Step();  // the row is laid out
    }

    Slot& SlotAt(std::size_t i) { return *panel->buildingUpgradeButtons.at(i).Get(); }
    // The widget must sit on a RectTransform; on another transform the cast gives null and is
    // dereferenced.
    const RectTransform& RectOf(Component& c) { return *dynamic_cast<const RectTransform*>(&c.transform()); }
    // Reads the icon's own active flag, so the answer does not depend on whether its slot or the
    // panel is visible.
    static bool Shown(const Ref<Image>& image) { return image->gameObject().activeSelf(); }

    Panel* panel = nullptr;
    std::vector<int> upgradeClicks;
    int removeClicks = 0;
};

TEST_F(BuildingUpgradePanelTest, OneSlotPerChildTheOthersHidden) {
    SpriteRegistry::Register({"Test/Icon/Level2"});
    // Two upgrades for three slots: indexes 0 and 1 are filled, and slot 2 has nothing to show and
    // is hidden.
    Open({Upgrade(120, true, "Test/Icon/Level2"), Upgrade(200, true)});
    EXPECT_TRUE(SlotAt(0).gameObject().activeSelf());
    EXPECT_TRUE(SlotAt(1).gameObject().activeSelf());
    EXPECT_FALSE(SlotAt(2).gameObject().activeSelf());
    EXPECT_EQ(SlotAt(0).costLabel->text(), "120");
    EXPECT_EQ(SlotAt(1).costLabel->text(), "200");
    EXPECT_EQ(SlotAt(0).icon->sprite, SpriteRegistry::Find("Test/Icon/Level2"));
    EXPECT_EQ(SlotAt(1).NodeIndex(), 1);

    Open({});  // the top level: only the remove button
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(SlotAt(i).gameObject().activeSelf());
}

TEST_F(BuildingUpgradePanelTest, ASingleUpgradeIsShiftedByThePadding) {
    Open({Upgrade(120, true)});
    EXPECT_EQ(panel->layoutGroup->padding.left, Content::BattleUIPrefab::kPaddingLeftWhenOne);
    // Going from one upgrade to two checks that the padding is put back to 0 and does not linger
    // from the earlier opening.
    Open({Upgrade(120, true), Upgrade(90, true)});
    EXPECT_EQ(panel->layoutGroup->padding.left, 0);
}

TEST_F(BuildingUpgradePanelTest, ALockedChildIsGreyedWithALockAndStaysWhite) {
    Open({Upgrade(120, true), Upgrade(90, false)});
    Slot& locked = SlotAt(1);
    EXPECT_FALSE(locked.button->interactable());
    EXPECT_TRUE(Shown(locked.lockIcon));
    EXPECT_FALSE(Shown(locked.arrowIcon));
    EXPECT_FALSE(locked.upgradeLabel->activeSelf());

    // With 0 gold an unlocked upgrade costing 90 would turn red. The locked one has to stay white,
    // so the lock takes precedence over the price.
    panel->UpdateBuildAvailability(0);
    EXPECT_EQ(locked.icon->color, Color::white());
    EXPECT_EQ(locked.costLabel->color, Color::white());

    Slot& open = SlotAt(0);
    EXPECT_TRUE(open.button->interactable());
    EXPECT_FALSE(Shown(open.lockIcon));
    EXPECT_TRUE(open.upgradeLabel->activeSelf());
}

TEST_F(BuildingUpgradePanelTest, AChildTheUserCannotPayForIsRedWithoutItsArrow) {
    Open({Upgrade(120, true)});
    Slot& slot = SlotAt(0);
    struct Case {
        int gold;
        bool enough;
    };
    // The price is 120, so 119 is one short and 120 is just enough: the comparison includes the
    // exact price. The closing 119 comes after 500 to check that the red colours and the hidden
    // arrow return once gold drops again.
    for (const Case c : {Case{0, false}, Case{119, false}, Case{120, true}, Case{500, true}, Case{119, false}}) {
        SCOPED_TRACE(c.gold);
        panel->UpdateBuildAvailability(c.gold);
        EXPECT_EQ(Shown(slot.arrowIcon), c.enough);
        EXPECT_EQ(slot.icon->color, c.enough ? Color::white() : Slot::kNotEnoughIconColor);
        EXPECT_EQ(slot.costLabel->color, c.enough ? Color::white() : Slot::kNotEnoughCostColor);
        EXPECT_TRUE(slot.button->interactable());  // still pressable: the purchase shows the gold message
    }
}

TEST_F(BuildingUpgradePanelTest, APressOnASlotReportsItsChildIndex) {
    Open({Upgrade(120, true), Upgrade(90, true)});
    panel->UpdateBuildAvailability(100);  // the first is too dear, still pressable
    // Tapped in reverse order, so the expected {1, 0} shows that each slot reports its own index
    // and not the order of presses.
    Tap(RectOf(SlotAt(1)));
    Tap(RectOf(SlotAt(0)));
    EXPECT_EQ(upgradeClicks, (std::vector<int>{1, 0}));
}

TEST_F(BuildingUpgradePanelTest, APressOnALockedSlotDoesNothing) {
    Open({Upgrade(120, false)});
    Tap(RectOf(SlotAt(0)));
    EXPECT_TRUE(upgradeClicks.empty());
}

TEST_F(BuildingUpgradePanelTest, TheRemoveButtonReportsItsPress) {
    Open({Upgrade(120, true)});
    Tap(RectOf(*panel->destroyBuildingButton.Get()));
    EXPECT_EQ(removeClicks, 1);
    // Guards against the remove press also being reported as an upgrade.
    EXPECT_TRUE(upgradeClicks.empty());
}

TEST_F(BuildingUpgradePanelTest, CloseHidesThePanelAndDropsEveryHandler) {
    Open({Upgrade(120, true)});
    panel->Close();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(panel->OnBuildingUpgradeClicked.Empty());
    EXPECT_TRUE(panel->OnBuildingRemoveClicked.Empty());

    // Opened again without new subscriptions, so taps reach live buttons but none of the old
    // handlers; both records must stay as they were.
    Open({Upgrade(120, true)});
    Tap(RectOf(SlotAt(0)));
    Tap(RectOf(*panel->destroyBuildingButton.Get()));
    EXPECT_TRUE(upgradeClicks.empty());
    EXPECT_EQ(removeClicks, 0);
}

TEST_F(BuildingUpgradePanelTest, ReopenedForAnotherBuildingTheSlotsShowTheNewChildren) {
    Open({Upgrade(120, false), Upgrade(90, true)});
    // Leaves the first opening in its most altered state: slot 0 is locked and slot 1 is red for
    // lack of gold. The next Open must clear all of that, with no gold update in between, for the
    // slot to be white and pressable.
    panel->UpdateBuildAvailability(0);
    Open({Upgrade(300, true)});
    Slot& slot = SlotAt(0);
    EXPECT_EQ(slot.costLabel->text(), "300");
    EXPECT_TRUE(slot.button->interactable());
    EXPECT_FALSE(Shown(slot.lockIcon));
    EXPECT_EQ(slot.icon->color, Color::white());
    // The second building has one upgrade, so the slot used by the first building's second upgrade
    // has to be hidden again.
    EXPECT_FALSE(SlotAt(1).gameObject().activeSelf());
}

}  // namespace
