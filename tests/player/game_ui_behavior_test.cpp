/*
 * Builds the battle interface from its prefab and checks the build bar. Init() makes buttons for
 * the opened buildings of a set, Show() turns the canvas on, and presses report the chosen
 * building to the fixture's list. Gold changes recolour the buttons, while pause, restart and
 * scene loading reach the interface as events. Buttons need a frame to start and another for the
 * layout, so tests that press them step once more after InitBar().
 */
#include "player/game_ui_behavior.h"

#include <gtest/gtest.h>

#include "content/prefabs/battle_ui_prefab.h"
#include "core/events_bus/events/game_continue_event.h"
#include "core/events_bus/events/game_pause_event.h"
#include "core/events_bus/events/restart_game_event.h"
#include "core/ui_layout.h"
#include "engine/ui/canvas.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "ui/battle_ui_fixture.h"
#include "player/game_ui_building_button.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

namespace Events = Core::EventsBus::Events;
using Core::EventsBus::EventBusController;

class GameUIBehaviorTest : public Testing::BattleUIFixture {
protected:
    void SetUp() override {
        BattleUIFixture::SetUp();
        GameObject& root = World::Instantiate(Content::BattleUIPrefab::Create());
        ui = root.GetComponent<GameUI::GameUIBehavior>();
        canvas = root.GetComponent<Canvas>();
    }

    void InitBar(const std::vector<Config::BaseBuildingConfig*>& set) {
        ui->Init(set);
        ui->Show();
        Step();  // the buttons start and show their building at the end of the frame
    }

    GameUI::BuildingButton& ButtonAt(std::size_t i) {
        // This check only records a failure, as a fatal assertion cannot be used in a function
        // that returns a value. The at() calls below then throw on a bad index instead of reading
        // past the end.
        EXPECT_LT(i, ui->BuildingButtons().size());
        return *ui->BuildingButtons().at(i).first.Get();
    }
    const RectTransform& RectOf(GameUI::BuildingButton& button) {
        return *dynamic_cast<const RectTransform*>(&button.transform());
    }
    // MakeGoldChange() takes a difference, so the present amount is subtracted: going from 300 to
    // 149 sends -151.
    void SetUserGold(int amount) { gold->MakeGoldChange(amount - gold->UserGoldAmount(), Team::Team1); }

    GameUI::GameUIBehavior* ui = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(GameUIBehaviorTest, OneButtonPerOpenedBuildingOfTheSetInSetOrder) {
    InitBar({aviary.get(), altar.get(), tent.get()});

    ASSERT_EQ(ui->BuildingButtons().size(), 2u);  // the altar is not opened
    EXPECT_EQ(ui->BuildingButtons()[0].second, aviary.get());
    EXPECT_EQ(ui->BuildingButtons()[1].second, tent.get());
    EXPECT_EQ(ButtonAt(0).BuildingConfig(), aviary.get());
    EXPECT_EQ(ButtonAt(0).nameText->text(), "GryphonAviary");
    EXPECT_EQ(ButtonAt(0).priceText->text(), "150");
    EXPECT_EQ(ButtonAt(1).priceText->text(), "100");
}

// A full tap reports the building twice, once on the press and once on the release over the
// button. Other tests that tap rely on this count.
TEST_F(GameUIBehaviorTest, APressChoosesTheBuildingAtOnceAndTheReleaseOverItChoosesItAgain) {
    InitBar({tent.get(), aviary.get()});
    Step();  // the bar's layout places the buttons

    Press(RectOf(ButtonAt(1)));
    EXPECT_EQ(chosen, (std::vector<const Config::BaseBuildingConfig*>{aviary.get()}));
    Release();
    EXPECT_EQ(chosen, (std::vector<const Config::BaseBuildingConfig*>{aviary.get(), aviary.get()}));
}

TEST_F(GameUIBehaviorTest, APressAwayFromTheBarChoosesNothing) {
    InitBar({tent.get()});
    Step();
    input->Tap({5.0f, 700.0f});
    Step(2);
    EXPECT_TRUE(chosen.empty());
}

// The same tap is made before and after the continue event, so the pause is the only difference.
// The two entries at the end come from one tap.
TEST_F(GameUIBehaviorTest, WhilePausedAPressChoosesNothing) {
    InitBar({tent.get()});
    Step();
    EventBusController::I().Bus().Publish(Events::GamePauseEvent());
    Tap(RectOf(ButtonAt(0)));
    EXPECT_TRUE(chosen.empty());

    EventBusController::I().Bus().Publish(Events::GameContinueEvent());
    Tap(RectOf(ButtonAt(0)));
    EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(GameUIBehaviorTest, TheTintFollowsTheUsersGold) {
    InitBar({aviary.get()});
    GameUI::BuildingButton& button = ButtonAt(0);
    struct Case {
        int gold;
        bool payable;
    };
    // The aviary costs 150, so 149, 150 and 151 surround the limit, and having exactly the price
    // is enough. The amounts alternate between payable and not, which makes each step change the
    // colour. No frame runs before the checks, so the tint must follow the gold change directly.
    for (const Case c : {Case{300, true}, Case{149, false}, Case{150, true}, Case{0, false}, Case{151, true}}) {
        SetUserGold(c.gold);
        SCOPED_TRACE(c.gold);
        EXPECT_EQ(button.img->color, c.payable ? Color::white() : GameUI::BuildingButton::kNotEnoughIconColor);
        EXPECT_EQ(button.priceText->color, c.payable ? Color::white() : GameUI::BuildingButton::kNotEnoughPriceColor);
    }
}

// The gold is already 99 when the button appears and does not change afterwards, so the first
// colour has to come from the button's start, not from a gold event.
TEST_F(GameUIBehaviorTest, AButtonShownWithTooLittleGoldStartsRed) {
    SetUserGold(99);
    InitBar({tent.get()});
    EXPECT_EQ(ButtonAt(0).img->color, GameUI::BuildingButton::kNotEnoughIconColor);
    SetUserGold(100);
    EXPECT_EQ(ButtonAt(0).img->color, Color::white());
}

TEST_F(GameUIBehaviorTest, InitAgainReplacesTheButtons) {
    InitBar({tent.get(), aviary.get()});
    // The reference reads as null once its object is destroyed. Together with the search of the
    // world below, this shows that the old button is really gone and not merely dropped from the
    // list.
    Ref<GameUI::BuildingButton> old = &ButtonAt(0);
    InitBar({aviary.get()});
    Step();
    EXPECT_EQ(old.Get(), nullptr);
    ASSERT_EQ(ui->BuildingButtons().size(), 1u);
    EXPECT_EQ(ui->BuildingButtons()[0].second, aviary.get());
    EXPECT_EQ(World::FindObjectsOfType<GameUI::BuildingButton>(true).size(), 1u);

    ui->Clear();
    EXPECT_TRUE(ui->BuildingButtons().empty());
}

TEST_F(GameUIBehaviorTest, TheInterfaceHidesWhenTheNextSceneStartsLoadingAndOnRestart) {
    InitBar({tent.get()});
    ASSERT_TRUE(canvas->enabled());
    sceneManager->OnSceneStartLoading.Invoke();
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(sceneManager->OnSceneStartLoading.Count(), 0u);  // the handler let go of itself

    // The interface is shown again so that the restart event has something to hide; it is a
    // separate path from the scene load.
    ui->Show();
    EventBusController::I().Bus().Publish(RestartGameEvent());
    EXPECT_FALSE(canvas->enabled());
}

// Init() may run again for a new set, so its subscription must not pile up.
TEST_F(GameUIBehaviorTest, InitTwiceListensForTheSceneLoadOnce) {
    InitBar({tent.get()});
    InitBar({tent.get()});
    EXPECT_EQ(sceneManager->OnSceneStartLoading.Count(), 1u);
}

TEST_F(GameUIBehaviorTest, AnImmortalsUserSeesTheImmortalsIcon) {
    aviary->icon = "Icon/Building/GryphonAviary";
    aviary->immortalsIcon = "Icon/Building/GryphonAviary/Immortals";
    tent->icon = "Icon/Building/Tent";
    // The sprites are registered first because the checks compare with what the registry finds
    // under each path.
    Content::BattleUIPrefab::RegisterBuildingSprites({aviary.get(), tent.get()});
    Warleaders::WarleaderStats stats;
    // The user's side comes first in the set. It has to be in place before InitBar(), since the
    // buttons pick their icon by race when they are shown.
    context->SetGameSet(Core::Data::GameSet(SideSet(Race::Immortals, stats), SideSet(Race::Kingdom, stats)));

    InitBar({aviary.get(), tent.get()});
    EXPECT_EQ(ButtonAt(0).img->sprite, SpriteRegistry::Find("Icon/Building/GryphonAviary/Immortals"));
    EXPECT_EQ(ButtonAt(1).img->sprite, SpriteRegistry::Find("Icon/Building/Tent"));  // it has no other icon
}

TEST_F(GameUIBehaviorTest, AMissingBuildingIsRejected) {
    // One null entry is enough to refuse the whole set, even after a valid building.
    EXPECT_THROW(ui->Init({tent.get(), nullptr}), std::invalid_argument);
}

// Lacking progress is handled more mildly than a null building: Init() logs an error and returns
// with no buttons instead of throwing.
TEST_F(GameUIBehaviorTest, WithoutTheUsersProgressTheBarStaysEmptyAndSaysWhy) {
    controller->GlobalManagerHolder().Clear();
    LogCapture capture;
    ui->Init({tent.get()});
    EXPECT_TRUE(ui->BuildingButtons().empty());
    EXPECT_TRUE(capture.HasError("no UserProgressController"));
}

}  // namespace
