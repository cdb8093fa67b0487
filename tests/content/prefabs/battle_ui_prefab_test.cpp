/*
 * Instantiates the battle interface from its template and checks that its widgets are wired to
 * each other and to the battle's managers. Most tests call Build, which leaves the interface's
 * behaviour in a shared pointer, then find widgets under the returned root and drive them with
 * events, gold changes or frames. Objects that a widget shows, such as a player or a limit
 * manager, are created before Build, and labels that follow them are read after a step. Two tests
 * load the shipped building assets into a database of their own to compare them with the panel's
 * slots and the sprite registry.
 */
#include "content/prefabs/battle_ui_prefab.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "buildings/buildings_limit_manager.h"
#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_set_ready_event.h"
#include "core/ui_layout.h"
#include "data/base_building_config.h"
#include "engine/storage/asset_database.h"
#include "engine/ui/canvas.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "match/game_assets.h"
#include "player/gold_text.h"
#include "player/mana_bar.h"
#include "player/not_enogh_text.h"
#include "player/player_controller.h"
#include "player/player_stats.h"
#include "support/paths.h"
#include "ui/battle_ui_fixture.h"
#include "ui/building_levls_sprite_holder.h"
#include "ui/building_limit_ui.h"
#include "ui/building_upgrade_button.h"
#include "ui/building_upgrade_panel.h"
#include "player/game_ui_behavior.h"
#include "player/game_ui_building_button.h"
#include "core/popup_manager.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

using Content::BattleUIPrefab;

class BattleUIPrefabTest : public Testing::BattleUIFixture {
protected:
    // Instantiates a new interface and points ui at its behaviour component, so ui is of use only
    // after this call. Without an argument the default options apply; the mana bar test passes a
    // player through them.
    GameObject& Build(BattleUIPrefab::Options options = {}) {
        GameObject& root = World::Instantiate(BattleUIPrefab::Create(std::move(options)));
        ui = root.GetComponent<GameUI::GameUIBehavior>();
        return root;
    }

    // Registers the kinds before loading, since the database has to know them to make the objects.
    // The result is a list of plain pointers to what db loaded, so the caller keeps db alive as
    // long as it uses the list.
    static std::vector<Config::BaseBuildingConfig*> ShippedBuildings(AssetDatabase& db) {
        RegisterGameAssetKinds(db);
        db.Load(Testing::SourceDir() / "assets");
        return db.All<Config::BaseBuildingConfig>();
    }

    // Largest number of direct choices at a single node of the tree, found by recursion. A root
    // with 2 children, one of which has 3 of its own, gives max(2, 3) = 3; a node without children
    // gives 0, which ends the descent.
    static int WidestBranching(const Config::BuildingUpgradeNode& node) {
        int widest = static_cast<int>(node.Nodes.size());
        for (const auto& child : node.Nodes) widest = std::max(widest, WidestBranching(child));
        return widest;
    }

    // Set by Build to the interface made last; null in tests that never call it.
    GameUI::GameUIBehavior* ui = nullptr;
};

TEST_F(BattleUIPrefabTest, TheRootIsAnOverlayInterfaceWithItsBarAndLayout) {
    GameObject& root = Build();
    ASSERT_NE(ui, nullptr);
    auto* canvas = root.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
    ASSERT_NE(ui->layout.Get(), nullptr);
    // The layout has to measure against the canvas on this same root, so the pointers are
    // compared, not just checked for null.
    EXPECT_EQ(ui->layout->canvas.Get(), canvas);
    ASSERT_NE(ui->buldingsHodler.Get(), nullptr);
    EXPECT_FALSE(ui->buildingBtnTemplate.empty());
    // Hiding works through the canvas's enabled flag, so the test reads that flag after each call.
    ui->Hide();
    EXPECT_FALSE(canvas->enabled());
    ui->Show();
    EXPECT_TRUE(canvas->enabled());
}

TEST_F(BattleUIPrefabTest, TheBuildButtonIsWiredToItsWidgets) {
    // The button template stands on its own, so this test needs no Build and leaves ui null.
    GameObject& button = World::Instantiate(BattleUIPrefab::BuildButtonTemplate());
    auto* build = button.GetComponent<GameUI::BuildingButton>();
    ASSERT_NE(build, nullptr);
    for (bool wired : {build->btn.Get() != nullptr, build->img.Get() != nullptr, build->priceText.Get() != nullptr,
                       build->priceFrame.Get() != nullptr, build->frame.Get() != nullptr,
                       build->nameText.Get() != nullptr})
        EXPECT_TRUE(wired);
    // Only the face takes the pointer, so the press reaches the button's own object.
    EXPECT_FALSE(build->img->raycastTarget);
    EXPECT_FALSE(build->priceText->raycastTarget);
}

TEST_F(BattleUIPrefabTest, ThreeBuildButtonsFitSideBySideOnTheBarOnScreen) {
    Build();
    ui->Init({tent.get(), aviary.get(), altar.get()});
    progress.GiveUserBuilding({Config::BuildingType::AltarOfKings});
    // Init runs again once the user has been given the altar. The count below must be exactly
    // three, so the second call may not leave buttons of the first one in the list.
    ui->Init({tent.get(), aviary.get(), altar.get()});
    // The rectangles are read only after two steps, so layout work done per frame has had its
    // turn.
    Step(2);
    ASSERT_EQ(ui->BuildingButtons().size(), 3u);
    // Starts out empty, so the first button is compared with a right edge of 0. Each later button
    // must begin at or beyond the end of the one before it, which also means that the list has to
    // run from left to right.
    Rect previous{};
    for (const auto& [button, config] : ui->BuildingButtons()) {
        const Rect rect = dynamic_cast<RectTransform&>(button->transform()).GetWorldRect();
        SCOPED_TRACE(config->assetName());
        EXPECT_GE(rect.xMin(), 0.0f);
        EXPECT_LE(rect.xMax(), 1280.0f);
        EXPECT_GE(rect.yMin(), 0.0f);
        EXPECT_GE(rect.xMin(), previous.xMax());  // no overlap
        previous = rect;
    }
}

TEST_F(BattleUIPrefabTest, ThePopupManagerHandsOutTheHiddenUpgradePanelWithItsSlots) {
    GameObject& root = Build();
    auto* popups = root.GetComponent<UI::PopupManager>();
    ASSERT_NE(popups, nullptr);
    // The panel has to be found while its object is still inactive, as the check after next shows.
    auto* panel = popups->GetPopup<UI::BuildingUpgradePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    // The battle state's registry must hand out this very component and not another popup manager.
    EXPECT_EQ(controller->CurrentState()->GetManagerHolder().GetManager<UI::PopupManager>(), popups);
    ASSERT_EQ(panel->buildingUpgradeButtons.size(), static_cast<std::size_t>(BattleUIPrefab::kUpgradeSlots));
    for (const auto& slot : panel->buildingUpgradeButtons) {
        ASSERT_NE(slot.Get(), nullptr);
        EXPECT_NE(slot->button.Get(), nullptr);
        EXPECT_NE(slot->costLabel.Get(), nullptr);
        EXPECT_NE(slot->arrowIcon.Get(), nullptr);
        EXPECT_NE(slot->lockIcon.Get(), nullptr);
        EXPECT_NE(slot->upgradeLabel.Get(), nullptr);
    }
    EXPECT_NE(panel->destroyBuildingButton.Get(), nullptr);
    EXPECT_NE(panel->layoutGroup.Get(), nullptr);
}

TEST_F(BattleUIPrefabTest, TheCrownSpritesAreInTheBattlesRegistry) {
    GameObject& root = Build();
    auto* crowns = controller->CurrentState()->GetManagerHolder().GetManager<BuildingLevlsSpriteHolder>();
    ASSERT_NE(crowns, nullptr);
    // The registered holder and the component on the root must be one object, so Build alone has
    // to bring it into the registry.
    EXPECT_EQ(crowns, root.GetComponent<BuildingLevlsSpriteHolder>());
    EXPECT_NE(crowns->crownOn, nullptr);
    EXPECT_NE(crowns->crownOff, nullptr);
}

TEST_F(BattleUIPrefabTest, TheSlotsCoverEveryShippedUpgradeChoice) {
    AssetDatabase db;
    const auto buildings = ShippedBuildings(db);
    ASSERT_FALSE(buildings.empty());
    for (const Config::BaseBuildingConfig* building : buildings) {
        SCOPED_TRACE(building->assetName());
        // Together with the slot count checked on the panel, this ties the assets to the
        // interface: a node with more choices than kUpgradeSlots would have some that no slot can
        // show.
        EXPECT_LE(WidestBranching(building->LevelUgradeTree()), BattleUIPrefab::kUpgradeSlots);
    }
}

TEST_F(BattleUIPrefabTest, TheGoldManagerWritesTheStartGoldIntoTheGoldLabel) {
    GameObject& root = Build();
    auto* label = root.GetComponentInChildren<GoldText>(true);
    ASSERT_NE(label, nullptr);
    Core::EventsBus::Events::GameSetReadyEvent ready(context->GameSet().userGameSet, context->GameSet().botGameSet);
    // Published after Build, when the label already exists. No step follows, so the label must be
    // written while the event is being delivered.
    Core::EventsBus::EventBusController::I().Bus().Publish(ready);
    EXPECT_EQ(label->gameObject().GetComponent<Text>()->text(), std::to_string(kStartGold));
    // A negative amount is a spend. The label has to follow within the call, as no step runs
    // before it is read.
    gold->MakeGoldChange(-100, Team::Team1);
    EXPECT_EQ(label->gameObject().GetComponent<Text>()->text(), std::to_string(kStartGold - 100));
}

TEST_F(BattleUIPrefabTest, TheManaBarShowsTheGivenControllersMana) {
    GameObject& user = World::CreateGameObject("User");
    auto& stats = user.AddComponent<PlayerStats>();
    auto& player = user.AddComponent<PlayerController>();
    player.playerStats = &stats;
    Warleaders::WarleaderStats warleader;
    warleader.StartMana = 10;
    stats.Init(warleader);
    // The player goes in through the options, so it has to exist with its stats set before Build;
    // the bar must then point at this same object.
    GameObject& root = Build({Ref<PlayerController>(&player)});
    auto* bar = root.GetComponentInChildren<ManaBar>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->playerController.Get(), &player);
    ASSERT_NE(bar->barSprites[0], nullptr);
    ASSERT_NE(bar->barSprites[1], nullptr);
    Step();
    ASSERT_TRUE(stats.TryConsumeMana(5));
    Step();
    // Spending 5 of the 10 mana the player starts with leaves 5 / 10 = 0.5 of the bar.
    EXPECT_FLOAT_EQ(bar->progressBar->fillAmount(), 0.5f);
}

TEST_F(BattleUIPrefabTest, MissingGoldRisesFromTheMessagesHolder) {
    GameObject& root = Build();
    RectTransform* holder = BattleUIPrefab::FindMessagesHolder(root);
    ASSERT_NE(holder, nullptr);
    // The test sets both halves by hand: the template of the message and the parent that receives
    // it.
    gold->notEnoghGoldPref = BattleUIPrefab::NotEnoghTextTemplate();
    gold->gameUIHolder = holder;
    // One gold more than the player has must be refused. The question has a side effect, too: it
    // puts one message under the holder.
    EXPECT_FALSE(gold->IsEnough(kStartGold + 1));
    ASSERT_EQ(holder->childCount(), 1);
    auto* message = holder->GetChild(0)->gameObject().GetComponent<NotEnoghText>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text->text(), "Not enogh gold!");
    // Taken before any step, so that the later height can only differ through the message's own
    // movement.
    const float start = dynamic_cast<RectTransform&>(message->transform()).anchoredPosition.y;
    Step(10);
    EXPECT_GT(dynamic_cast<RectTransform&>(message->transform()).anchoredPosition.y, start);
}

TEST_F(BattleUIPrefabTest, TheLimitLabelShowsTheBattlesLimit) {
    auto& limits = World::CreateGameObject("Limits").AddComponent<BuildingsLimitManager>();
    limits.buildingLimitConfig.maxBuildingsPerTeam = 10;
    GameObject& root = Build();
    Step();
    auto* limit = root.GetComponentInChildren<BuildingLimitUI>(true);
    ASSERT_NE(limit, nullptr);
    // The manager was created before the interface and nothing has been built, so the label reads
    // 0 of the 10 set above.
    EXPECT_EQ(limit->limitText->text(), "0/10");
}

TEST_F(BattleUIPrefabTest, EveryShippedBuildingPictureGetsASprite) {
    AssetDatabase db;
    const auto buildings = ShippedBuildings(db);
    BattleUIPrefab::RegisterBuildingSprites(buildings);
    for (const Config::BaseBuildingConfig* building : buildings) {
        SCOPED_TRACE(building->assetName());
        // The last of the five names comes from the root of the upgrade tree alone, so icons of
        // deeper nodes are not visited by this loop. An empty name means that the building has no
        // such picture, and is passed over.
        for (const std::string* name : {&building->Icon(), &building->SetIcon(), &building->Frame(),
                                        &building->PriceFrame(), &building->LevelUgradeTree().Config.Icon})
            if (!name->empty()) {
                EXPECT_TRUE(SpriteRegistry::Contains(*name)) << *name;
            }
    }
    const auto tent = SpriteRegistry::Find("Icon/Building/Tent/2");
    ASSERT_NE(tent, nullptr);
    // The glyph is the short text that stands for the picture: here the T of Tent followed by the
    // 2 that ends the name.
    EXPECT_EQ(tent->glyph, "T2");
}

}  // namespace
