/*
 * Plays through the main menu of the started game with simulated touches and keys, then checks the
 * outcome in the app state, the stored preferences and the widgets on screen. A test first writes
 * a campaign record if it needs things unlocked, then calls StartGame, and only after that taps or
 * drags widgets by name. The record has to come first because the menu decides from it what is
 * locked. Two helpers read the player's chosen buildings and the remaining collection as lists of
 * names, so a swap or a change of race shows up as a plain list comparison.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/analytics_service.h"
#include "core/events_bus/events/race_chosen_event.h"
#include "engine/ui/button.h"
#include "ui/talants_window.h"
#include "content/scenes/main_menu_scene.h"
#include "core/pref_keys.h"
#include "core/state/main_menu_state.h"
#include "data/base_building_config.h"
#include "data/race_config.h"
#include "engine/core/application.h"
#include "engine/ui/canvas_group.h"
#include "engine/core/input.h"
#include "engine/storage/player_prefs.h"
#include "engine/core/world.h"
#include "match/game_context.h"
#include "data/player_game_set.h"
#include "match/player_game_set_controller.h"
#include "ui/all_building_button.h"
#include "ui/all_building_set.h"
#include "ui/game_search_window.h"
#include "ui/in_game_buildings_set.h"
#include "ui/main_menu_layout.h"
#include "ui/race_button.h"
#include "ui/warleader_window.h"
#include "ui/window_manager.h"
#include "ui/menu_fixture.h"

namespace Torvane {
namespace {

using Content::MainMenuScene;

class MainMenuTest : public Testing::MenuFixture {
protected:
    // Dereferences the scene's parts unchecked, so call it only once StartGame has brought up the
    // menu.
    static MainMenu::MainMenuLayout& Layout() { return *MainMenuScene::Parts().layout; }
    // Lists the buildings in the order of the set, with "-" for an empty entry. The result is
    // empty when there is no manager or no set yet, so a comparison fails instead of crashing.
    static std::vector<std::string> SetNames() {
        std::vector<std::string> names;
        auto* keeper =
            Core::State::AppStateController::I()->GlobalManagerHolder().GetManager<PlayerGameSetController>();
        if (keeper && keeper->PlayerGameSet())
            for (const Config::BaseBuildingConfig* b : keeper->PlayerGameSet()->IngameBuildingSet())
                names.push_back(b ? b->assetName() : "-");
        return names;
    }
    // Reads the cards in child order, which is what lets the tests compare positions; children
    // without an AllBuildingButton are skipped. The AllBuildingSet must exist in the world, as it
    // is used without a null check.
    static std::vector<std::string> CollectionNames() {
        std::vector<std::string> names;
        auto* set = Engine::World::FindObjectOfType<AllBuildingSet>();
        for (Engine::Transform* child : set->transform().children())
            if (auto* card = child->gameObject().GetComponent<AllBuildingButton>())
                names.push_back(card->BuildingConfig() ? card->BuildingConfig()->assetName() : "-");
        return names;
    }
};

TEST_F(MainMenuTest, AFirstStartWithoutATutorialOpensTheMenuWithTheKingdomAnnounced) {
    StartGame();
    EXPECT_EQ(StateName(), "MainMenuState");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Core::PrefKeys::TutorialPassed));
    // The cast gives null for any other state, and the ASSERT stops the test before the pointer is
    // used.
    auto* state = dynamic_cast<Core::State::MainMenuState*>(Core::State::AppStateController::I()->CurrentState());
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->ChosenRaceConfig(), nullptr) << "the warleader window's race picture announces the race";
    EXPECT_EQ(state->ChosenRaceConfig()->RaceName(), "Kingdom");
    EXPECT_NE(state->MusicPlayer(), nullptr);
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"Tent", "GryphonAviary", "AltarOfKings"}));
    // Nothing the campaign has not opened yet.
    EXPECT_TRUE(IsShown("DuelButton/Lock"));
    EXPECT_TRUE(MainMenuScene::Parts().raceButton->Locked());
    EXPECT_FALSE(Shown("WarleaderButton").gameObject().GetComponent<Engine::Button>()->IsInteractable());
}

// No campaign record is written here, so the duel is locked. The first tap on play comes before
// any choice of mode, the second after a tap on the locked duel; both must leave the mode at None.
TEST_F(MainMenuTest, PlayWithoutAModeDoesNothingAndALockedDuelCannotBeChosen) {
    StartGame();
    Tap("PlayButton");
    Tap("DuelButton");
    Tap("PlayButton");
    Step(30);
    EXPECT_EQ(Layout().CurrentGameState(), MainMenu::GameState::None);
    EXPECT_EQ(StateName(), "MainMenuState");
    EXPECT_FALSE(IsShown("SearchWindow/Time"));
}

TEST_F(MainMenuTest, TheDuelStartsAfterTheSearchAndACancelledSearchStartsNothing) {
    PlayedCampaignLevels(4);
    StartGame();
    EXPECT_FALSE(IsShown("DuelButton/Lock"));
    Tap("DuelButton");
    EXPECT_EQ(Layout().CurrentGameState(), MainMenu::GameState::PVE);
    Tap("PlayButton");
    ASSERT_TRUE(IsShown("SearchWindow/Time"));
    Tap("CancelButton");
    // Waits out the longest possible search at 60 frames a second, plus 30 frames, so a search
    // that survived the cancel would have started the match by now.
    Step(int(MainMenuScene::kSearchSeconds * 60) + 30);
    EXPECT_EQ(StateName(), "MainMenuState");

    // The duel is not tapped again: the chosen mode outlives a cancelled search.
    Tap("PlayButton");
    const MainMenu::GameSearchWindow& search = *MainMenuScene::Parts().searchWindow;
    EXPECT_LE(search.RandomWaitTime(), float(MainMenuScene::kSearchSeconds));
    // The wait is random, so the number of frames comes from the search itself: a wait of 2.5 s
    // would give 150 + 10 = 160 frames.
    Step(int(search.RandomWaitTime() * 60) + 10);
    EXPECT_EQ(StateName(), "MainGameState");
    ASSERT_NE(GameContext::I(), nullptr);
    ASSERT_TRUE(GameContext::I()->GameSet().userGameSet);
    EXPECT_EQ(GameContext::I()->GameSet().userGameSet->Race(), Race::Kingdom);
}

TEST_F(MainMenuTest, WithoutANetworkTheDuelStartsAtOnce) {
    PlayedCampaignLevels(4);
    StartGame();
    // Set after the launch and before play is tapped. With no network there is no search to wait
    // for, so the few frames that Tap steps must be enough to reach the match.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Tap("DuelButton");
    Tap("PlayButton");
    EXPECT_EQ(StateName(), "MainGameState");
}

TEST_F(MainMenuTest, TheRaceToggleSwitchesRaceStoresItAndRebuildsTheSet) {
    // Eight played levels unlock the race button, which is locked on a first start.
    PlayedCampaignLevels(8);
    StartGame();
    Tap("RaceButton");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Core::PrefKeys::LastRace), "Immortals");
    EXPECT_EQ(MainMenuScene::Parts().raceButton->Race(), Race::Immortals);
    // The preference and the button are checked right after the tap; the set and the collection
    // get three more frames before they are read.
    Step(3);
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"Graveyard", "SpiritTower", "AxeBarrack"}));
    EXPECT_EQ(CollectionNames(),
              (std::vector<std::string>{"AltarOfDarkness", "FallenSoulAviary", "MageTower", "Hammer", "RocketScience"}));
    Tap("RaceButton");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Core::PrefKeys::LastRace), "Kingdom");
}

TEST_F(MainMenuTest, TheWarleaderWindowsSideButtonsChooseTheRaceOnce) {
    PlayedCampaignLevels(8);
    StartGame();
    std::vector<std::string> events;
    // The sink is set after the launch, so the list holds only what the taps below send.
    AnalyticsService::SetSink([&](std::string_view name) { events.emplace_back(name); });
    Tap("WarleaderButton");
    EXPECT_TRUE(MainMenuScene::Parts().warleaderWindow->IsShown());
    EXPECT_EQ(events, std::vector<std::string>{"Menu_tutorial_warleader_quit"});
    int announced = 0;
    // Subscribed once the window is open, so the count covers only the side buttons. Tapping the
    // race already in use must not raise the event, since nothing changes.
    Core::EventsBus::EventBusController::I().Bus().Subscribe<RaceChosenEvent>(
        Engine::Delegate<void(const RaceChosenEvent&)>(&announced, [&](const RaceChosenEvent&) { ++announced; }));
    Tap("KingdomButton");  // already chosen
    EXPECT_EQ(announced, 0);
    Tap("ImmortalsButton");
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(MainMenuScene::Parts().raceButton->Race(), Race::Immortals);
    Tap("DoneButton");
    EXPECT_FALSE(MainMenuScene::Parts().warleaderWindow->IsShown());
    EXPECT_EQ(events.back(), "Warleader_window_opened");
}

TEST_F(MainMenuTest, ACardDroppedOnASlotSwapsWithItsBuildingAndIsStored) {
    PlayedCampaignLevels(8);
    StartGame();
    Tap("WarleaderButton");
    const std::vector<std::string> before = CollectionNames();
    // Guards the premise of the drag: Card0 has to be the MageTower for the expected lists below
    // to hold.
    ASSERT_EQ(before.front(), "MageTower");
    // Slot1 is the second slot, so the card replaces GryphonAviary between Tent and AltarOfKings.
    // The stored indexes follow the slots: 0 for Tent, 3 for MageTower, 2 for AltarOfKings.
    Drag("Collection/Card0", "BattleSet/Slot1");
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"Tent", "MageTower", "AltarOfKings"}));
    std::vector<std::string> swapped = before;
    swapped.front() = "GryphonAviary";
    EXPECT_EQ(CollectionNames(), swapped) << "the replaced building takes the card's place";
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Core::PrefKeys::BuildingIndexes("Kingdom")), "{\"indexes\":[0,3,2]}");
}

TEST_F(MainMenuTest, ADragThatEndsNowhereOrIsCalledOffByASecondFingerPutsTheCardBack) {
    PlayedCampaignLevels(8);
    StartGame();
    Tap("WarleaderButton");
    const std::vector<std::string> before = CollectionNames();
    const std::vector<std::string> set = SetNames();
    // The title is no drop target, so the card must return and both lists stay as they were.
    Drag("Collection/Card2", "Title");
    EXPECT_EQ(CollectionNames(), before);
    EXPECT_EQ(SetNames(), set);

    const Engine::Vector2 at = CenterOf("Collection/Card1");
    input->TouchBegin(0, at);
    // Six moves take the finger up to (72, 240) from the card's centre, far enough to begin a
    // drag. The seven steps match the touch and its six moves.
    for (int i = 1; i <= 6; ++i) input->TouchMove(0, at + Engine::Vector2{12.0f * i, 40.0f * i});
    Step(7);
    int dragging = 0;
    for (const AllBuildingButton* card : Engine::World::FindObjectsOfType<AllBuildingButton>())
        dragging += card->IsDragging() ? 1 : 0;
    // Without a drag under way, the checks after the second touch would pass without testing
    // anything.
    ASSERT_EQ(dragging, 1);
    input->TouchBegin(1, {100.0f, 100.0f});
    input->TouchMove(0, at + Engine::Vector2{100.0f, 300.0f});
    // Both fingers lift in the same frame, after the second touch has already called the drag off;
    // the lists must show that no drop took place.
    input->Frame({Engine::InputOp::TouchEnd(0), Engine::InputOp::TouchEnd(1)});
    Step(10);
    EXPECT_EQ(CollectionNames(), before);
    EXPECT_EQ(SetNames(), set);
    EXPECT_TRUE(IsShown("Collection/Card1/Icon"));
}

TEST_F(MainMenuTest, TheBackKeyClosesTheOpenWindowAndOnlyThenLeaves) {
    PlayedCampaignLevels(8);
    StartGame();
    // The flag says whether the back key would leave the app: true on the bare menu, false while a
    // window is open. The first Escape therefore closes the window, and the second asks to quit.
    EXPECT_TRUE(Engine::Input::backButtonLeavesApp());
    Tap("TalentsButton");
    EXPECT_FALSE(Engine::Input::backButtonLeavesApp());
    input->KeyPress(Engine::KeyCode::Escape);
    Step(3);
    EXPECT_FALSE(MainMenuScene::Parts().talantsWindow->IsShown());
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    EXPECT_TRUE(Engine::Input::backButtonLeavesApp());
    input->KeyPress(Engine::KeyCode::Escape);
    Step(3);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

}  // namespace
}  // namespace Torvane
