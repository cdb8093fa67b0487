/*
 * Instantiates the battle interface's prefabs by name and checks that their references are bound
 * and that they start in the right state. The fixture registers the prefabs before each test, and
 * Make turns a name into a live object. The duel and waves screens are checked as opposites, one
 * with a clock and the other with a wave counter, and the end screen for its win and loss halves.
 * The last test loads the shipped assets to check the spell icons.
 */
#include "content/prefabs/battle_hud_prefab.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/spell_asset.h"
#include "engine/storage/asset_database.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/prefab_registry.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "match/game_assets.h"
#include "support/game_fixture.h"
#include "support/paths.h"
#include "ui/agree_field.h"
#include "ui/down_right_corner_manager.h"
#include "ui/end_game_buttons_controller.h"
#include "ui/end_game_ui.h"
#include "ui/game_exit_popup.h"
#include "ui/game_quit_button.h"
#include "ui/game_timer_label.h"
#include "ui/game_ui_layout.h"
#include "ui/loss_canvas.h"
#include "ui/pause_button.h"
#include "core/popup_manager.h"
#include "ui/spell_button.h"
#include "ui/spells_panel.h"
#include "ui/waves_presenter.h"
#include "ui/win_canvas.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

using Content::BattleHudPrefab;

class BattleHudPrefabTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BattleHudPrefab::Register();
    }

    // Returns a reference, so it cannot use ASSERT, which needs a void function; a missing prefab
    // throws instead, and the test fails with the name in the message.
    static GameObject& Make(const char* name) {
        const Prefab* prefab = PrefabRegistry::Find(name);
        if (!prefab) throw std::logic_error(std::string("no prefab ") + name);
        return World::Instantiate(*prefab);
    }
};

TEST_F(BattleHudPrefabTest, EveryPieceIsRegisteredOnceUnderItsName) {
    const char* names[] = {BattleHudPrefab::kSpellsPanel, BattleHudPrefab::kTimerLabel,  BattleHudPrefab::kWavesLabel,
                           BattleHudPrefab::kCornerPanel, BattleHudPrefab::kPauseButton, BattleHudPrefab::kQuitButton,
                           BattleHudPrefab::kMainMenuButton, BattleHudPrefab::kExitPopup, BattleHudPrefab::kWinCanvas,
                           BattleHudPrefab::kLossCanvas, BattleHudPrefab::kEndGameScreen, BattleHudPrefab::kDuelHud,
                           BattleHudPrefab::kWavesHud};
    // Opened after SetUp's registration, so the errors checked below can come from the second pass
    // alone.
    LogCapture log;
    Content::RegisterBattleHudPrefabs();  // a second registration changes nothing
    EXPECT_TRUE(log.Errors().empty());
    for (const char* name : names) {
        EXPECT_TRUE(PrefabRegistry::Contains(name)) << name;
        GameObject& object = Make(name);
        // The object carries its registry key as its name, so a prefab filed under the wrong key
        // fails here.
        EXPECT_EQ(object.name, name);
    }
}

TEST_F(BattleHudPrefabTest, TheDuelHudHoldsItsPiecesUnderOnePopupManager) {
    GameObject& hud = Make(BattleHudPrefab::kDuelHud);
    auto* layout = hud.GetComponent<GameUI::GameUILayout>();
    ASSERT_NE(layout, nullptr);
    // The layout must point at the canvas on its own object, not at one belonging to a nested
    // piece.
    EXPECT_EQ(layout->canvas.Get(), hud.GetComponent<Canvas>());
    EXPECT_EQ(hud.GetComponent<Canvas>()->sortingOrder, BattleHudPrefab::kHudSortingOrder);

    auto* popups = hud.GetComponent<UI::PopupManager>();
    ASSERT_NE(popups, nullptr);
    // Both popups are found through the manager although they start inactive, as checked below.
    auto* exit = popups->GetPopup<UI::GameExitPopup>();
    auto* timer = popups->GetPopup<UI::GameTimerLabel>();
    ASSERT_NE(exit, nullptr);
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(exit->gameObject().activeSelf());
    EXPECT_FALSE(timer->gameObject().activeSelf());
    EXPECT_NE(exit->exitButton.Get(), nullptr);
    EXPECT_NE(exit->continueButton.Get(), nullptr);
    bool asks = false;
    // The popup is hidden, so the search passes true to take in inactive objects. One matching
    // text among its labels is enough.
    for (Text* text : exit->gameObject().GetComponentsInChildren<Text>(true))
        asks = asks || text->text() == BattleHudPrefab::kExitText;
    EXPECT_TRUE(asks);
    EXPECT_NE(timer->text.Get(), nullptr);
    // Passing true makes this stricter: even a hidden wave counter in the duel would fail.
    EXPECT_EQ(hud.GetComponentInChildren<UI::WavesPresenter>(true), nullptr);

    auto* quit = hud.GetComponentInChildren<GameUI::GameQuitButton>();
    ASSERT_NE(quit, nullptr);
    EXPECT_NE(quit->button.Get(), nullptr);
    auto* pause = hud.GetComponentInChildren<GameUI::PauseButton>();
    ASSERT_NE(pause, nullptr);
    EXPECT_NE(pause->pauseButton.Get(), nullptr);
    EXPECT_TRUE(pause->continueImage->raycastTarget);  // the face takes the press while paused
}

TEST_F(BattleHudPrefabTest, TheWavesHudHasTheWavesLabelInsteadOfTheClock) {
    GameObject& hud = Make(BattleHudPrefab::kWavesHud);
    auto* waves = hud.GetComponentInChildren<UI::WavesPresenter>(true);
    ASSERT_NE(waves, nullptr);
    // The placeholders are part of the expected text; they are still unfilled when the prefab is
    // built.
    EXPECT_EQ(waves->labelText, "MONSTERS {0}/{1}");
    EXPECT_NE(waves->text.Get(), nullptr);
    EXPECT_EQ(waves->wavesProgressImage->type, ImageType::Filled);
    EXPECT_NE(waves->wavesIcon.Get(), nullptr);
    // The counterpart of the duel check: here the manager must have no clock to offer.
    EXPECT_EQ(hud.GetComponent<UI::PopupManager>()->GetPopup<UI::GameTimerLabel>(), nullptr);
}

TEST_F(BattleHudPrefabTest, TheSpellPanelHasThreeWiredButtonsThatStartReady) {
    GameObject& panelObject = Make(BattleHudPrefab::kSpellsPanel);
    auto* panel = panelObject.GetComponent<UI::SpellsPanel>();
    ASSERT_NE(panel, nullptr);
    // An ASSERT, since an empty list would let the loop below pass without checking a button.
    ASSERT_EQ(panel->spellButtons.size(), static_cast<std::size_t>(BattleHudPrefab::kSpellButtons));
    for (const auto& ref : panel->spellButtons) {
        UI::SpellButton* button = ref.Get();
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->Button(), nullptr);
        EXPECT_NE(button->spellIcon.Get(), nullptr);
        ASSERT_NE(button->cooldownImage.Get(), nullptr);
        EXPECT_EQ(button->cooldownImage->type, ImageType::Filled);
        // A full fill goes with a ready button, so the image and IsReady have to agree from the
        // start.
        EXPECT_FLOAT_EQ(button->cooldownImage->fillAmount(), 1.0f);
        EXPECT_TRUE(button->IsReady());
    }
}

TEST_F(BattleHudPrefabTest, TheCornerPanelStartsHidden) {
    GameObject& object = Make(BattleHudPrefab::kCornerPanel);
    auto* corner = object.GetComponent<DownRightCornerManager>();
    ASSERT_NE(corner, nullptr);
    // Lets a frame pass first, so the canvas is checked as the player would meet it and not as it
    // was just built.
    Step();
    ASSERT_NE(corner->Canvas(), nullptr);
    EXPECT_FALSE(corner->Canvas()->enabled());
    EXPECT_NE(corner->upgradeButton.Get(), nullptr);
    EXPECT_NE(corner->upgrText.Get(), nullptr);
    EXPECT_NE(corner->lvlText.Get(), nullptr);
    EXPECT_NE(corner->buildingNameText.Get(), nullptr);
}

TEST_F(BattleHudPrefabTest, TheEndScreenHoldsBothCanvasesAndBindsTheirButtonsToIt) {
    GameObject& root = Make(BattleHudPrefab::kEndGameScreen);
    auto* screen = root.GetComponent<Core::EndGameUI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(root.GetComponent<Canvas>()->sortingOrder, BattleHudPrefab::kEndScreenSortingOrder);
    auto* win = root.GetComponentInChildren<WinCanvas>(true);
    auto* loss = root.GetComponentInChildren<LossCanvas>(true);
    ASSERT_NE(win, nullptr);
    ASSERT_NE(loss, nullptr);
    // The screen holds its canvases through the IEndGameCanvas interface; the cast brings both
    // pointers to that type, since a base's address may differ from the object's own.
    EXPECT_EQ(screen->winCanvas.Get(), static_cast<IEndGameCanvas*>(win));
    EXPECT_EQ(screen->lossCanvas.Get(), static_cast<IEndGameCanvas*>(loss));
    EXPECT_NE(screen->timerEndWinLabel.Get(), nullptr);
    EXPECT_NE(screen->timerEndLoseLabel.Get(), nullptr);
    // Both halves share EndGameCanvas, so one loop holds them to the same rules: hidden at first,
    // with their fields and buttons bound.
    for (EndGameCanvas* side : {static_cast<EndGameCanvas*>(win), static_cast<EndGameCanvas*>(loss)}) {
        EXPECT_FALSE(side->canvas->enabled());
        EXPECT_NE(side->agreeField.Get(), nullptr);
        EXPECT_NE(side->raitingField.Get(), nullptr);
        // Searches from this half's own object, so each half must bring its own controller.
        auto* buttons = side->gameObject().GetComponentInChildren<EndGameButtonsController>(true);
        ASSERT_NE(buttons, nullptr);
        // The controller sits inside a half but must refer back to the screen on the root, which
        // owns both.
        EXPECT_EQ(buttons->endGameUI.Get(), screen);
        EXPECT_NE(buttons->mapButton.Get(), nullptr);
        EXPECT_NE(buttons->restartButton.Get(), nullptr);
    }
    // Winning offers the next map and losing does not; a null button is the expected state on the
    // loss side.
    EXPECT_NE(win->gameObject().GetComponentInChildren<EndGameButtonsController>(true)->nextMapButton.Get(), nullptr);
    EXPECT_EQ(loss->gameObject().GetComponentInChildren<EndGameButtonsController>(true)->nextMapButton.Get(), nullptr);
}

TEST_F(BattleHudPrefabTest, EveryShippedSpellIconGetsAPicture) {
    AssetDatabase db;
    // The kinds have to be known before Load reads the asset files into typed records.
    RegisterGameAssetKinds(db);
    db.Load(Testing::SourceDir() / "assets");
    std::vector<SpellAsset> spells;
    for (const auto* asset : db.All<RecordAsset<SpellAsset>>()) spells.push_back(asset->record);
    // With no spells the loop over icons would pass without checking anything.
    ASSERT_FALSE(spells.empty());
    BattleHudPrefab::RegisterSpellSprites(spells);
    for (const SpellAsset& spell : spells) EXPECT_TRUE(SpriteRegistry::Contains(spell.Icon)) << spell.Icon;
    auto volley = SpriteRegistry::Find("SpellVolley");
    ASSERT_NE(volley, nullptr);
    // Pins one picture's content, since the loop above shows that a sprite exists but not what it
    // draws.
    EXPECT_EQ(volley->glyph, "V");
}

}  // namespace
