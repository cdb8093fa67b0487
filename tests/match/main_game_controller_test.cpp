/*
 * Plays whole duels through the main game controller and checks their consequences. SetUp supplies
 * both sides' sets, the clock, a recording opponent, the award panel and the end canvas; a test
 * starts the game and ends it by event, by the clock, by aborting or by time in the background.
 * Rating is then read from the stored preferences, experience from the progress controller and the
 * reports from analytics. A duel counts once: after a result, a later ending, abort or focus event
 * leaves the rating as it is.
 */
#include "match/main_game_controller.h"

#include <gtest/gtest.h>

#include "analytics/game_session_tracker.h"
#include "core/pref_keys.h"
#include "core/state/main_menu_state.h"
#include "engine/storage/player_prefs.h"
#include "match/duel_timer_controller.h"
#include "match_fixture.h"
#include "progression/test_warleaders.h"
#include "progression/user_progress_controller.h"
#include "data/warleader.h"
#include "progression/warleader_level_award_provider.h"
#include "ui/awards_panel.h"
#include "buildings/unit_manager.h"

using namespace Torvane;
using Data::ObjectiveType;
using Data::RestrictionType;

namespace {

class ProgressHolder : public Engine::Behaviour {
public:
    Warleaders::UserProgressController controller;
};

class FakeOpponent : public Engine::Behaviour, public IDuelOpponent {
public:
    void Init(const PlayerGameSet& playerSet) override {
        ++inits;
        race = playerSet.Race();
    }
    void StopGame() override { ++stops; }
    int inits = 0;
    int stops = 0;
    Race race = Race::None;
};

/// A duel with both sides' sets, the clock, the opponent, the award panel and the end screen.
class MainGameControllerTest : public Testing::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        auto& holder = Make<ProgressHolder>("Progress");
        holder.controller.Innitialize(Testing::MakeWarleadersConfig({0, 100, 300, 600}));
        // The progress controller is a member of this component, so its address is good only while
        // the component lives; the lifetime token goes along with it.
        Core::State::AppStateController::I()->GlobalManagerHolder().AddManager(&holder.controller,
                                                                              holder.LifetimeToken());
        progress = &holder.controller;
        // The warleader comes from the progress controller, which is also where Experience() reads
        // the result.
        user = std::make_shared<PlayerGameSet>(Race::Kingdom, nullptr,
                                               progress->GetUserWarleader(Warleaders::WarleaderId::Warleader1));
        GameContext::I()->SetGameSet(Core::Data::GameSet(user, bot));
        SetDocument({ObjectiveType::DestroyEnemyCastle}, {RestrictionType::CastleDestroyed});

        units = &Make<UnitManager>("Units");
        timer = &Make<DuelTimerController>("Timer");
        opponent = &Make<FakeOpponent>("Opponent");
        panel = &Make<UI::AwardsPanel>("AwardsPanel");
        panel->gameObject().SetActive(false);
        endCanvas = &Engine::World::CreateGameObject("EndCanvas");
        controller = &Make<Core::MainGameController>("MainGameController");
        // The references are filled in after the controller is created and must be in place before
        // a test calls StartGame.
        controller->timerController = timer;
        controller->botController = Engine::Ref<IDuelOpponent>(opponent);
        controller->awardsPanel = panel;
        controller->gameEndCanvas = endCanvas;
    }

    static void SetRating(int score) {
        // The highest score is set to the same value, so the next gain is a new record.
        Engine::PlayerPrefs::SetInt(Core::PrefKeys::PlayerScore, score);
        Engine::PlayerPrefs::SetInt(Core::PrefKeys::PlayerMaxScore, score);
    }
    // The default of -1 tells a missing preference from a rating of 0.
    static int Rating() { return Engine::PlayerPrefs::GetInt(Core::PrefKeys::PlayerScore, -1); }
    int Experience() const { return progress->GetUserWarleader(Warleaders::WarleaderId::Warleader1)->Experience(); }

    void EndDuel(bool won) {
        // Goes straight to the bus, past castles and objectives, so the caller fixes the result.
        // The loser is the side opposite the winner: Immortals when the user wins.
        Core::EventsBus::EventBusController::I().Bus().Publish(
            Core::EventsBus::Events::GameEndEvent(won, won ? Race::Immortals : Race::Kingdom));
    }

    Warleaders::UserProgressController* progress = nullptr;
    UnitManager* units = nullptr;
    DuelTimerController* timer = nullptr;
    FakeOpponent* opponent = nullptr;
    UI::AwardsPanel* panel = nullptr;
    Engine::GameObject* endCanvas = nullptr;
    Core::MainGameController* controller = nullptr;
};

struct RatingCase {
    int rating;
    bool won;
    int ratingAfter;
    int experience;
};

class DuelResult : public MainGameControllerTest, public ::testing::WithParamInterface<RatingCase> {};

}  // namespace

TEST_P(DuelResult, MovesTheRatingBy25AndGivesExperienceFromIt) {
    const RatingCase c = GetParam();
    SetRating(c.rating);
    controller->StartGame();
    EndDuel(c.won);
    EXPECT_EQ(Rating(), c.ratingAfter);
    EXPECT_EQ(controller->ExperienceReward(), c.experience);
    EXPECT_EQ(Experience(), c.experience);
    EXPECT_TRUE(controller->GamePaused());
    EXPECT_EQ(opponent->stops, 1);
}

// A loss takes 25 but not below 0, so 10 becomes 0 and 200 becomes 175. Experience fits the new
// rating: 35 is a fifth of 175, while the wins match 100 plus half the new rating with the
// fraction dropped, so 125 gives 162 and 25 gives 112.
INSTANTIATE_TEST_SUITE_P(MainGameController, DuelResult,
                         ::testing::Values(RatingCase{0, false, 0, 0}, RatingCase{10, false, 0, 0},
                                           RatingCase{200, false, 175, 35}, RatingCase{100, true, 125, 162},
                                           RatingCase{0, true, 25, 112}));

TEST_F(MainGameControllerTest, StartInitialisesTheOpponentStartsTheClockAndReportsTheRace) {
    controller->StartGame();
    EXPECT_EQ(opponent->inits, 1);
    // Init receives the opponent's own set; the user's race is Kingdom.
    EXPECT_EQ(opponent->race, Race::Immortals);
    EXPECT_TRUE(timer->Running());
    ASSERT_NE(controller->Objectives(), nullptr);
    EXPECT_EQ(controller->Objectives()->size(), 2u);
    EXPECT_EQ(analytics, (std::vector<std::string>{"PVP_started_race_Kingdom"}));
}

TEST_F(MainGameControllerTest, LossReportsTheRaceThenTheNewRating) {
    SetRating(0);
    controller->StartGame();
    analytics.clear();
    EndDuel(false);
    // The rating is reported even though it was already 0 and can't drop.
    EXPECT_EQ(analytics, (std::vector<std::string>{"PVP_lost_Kingdom", "PVP_lose_rating_0"}));
}

TEST_F(MainGameControllerTest, WinReportsTheRaceAndANewHighestRating) {
    SetRating(0);
    controller->StartGame();
    analytics.clear();
    EndDuel(true);
    // The order is part of the check: rating, result, then level. The level report appears because
    // 112 experience passes the 100 needed for level 2.
    EXPECT_EQ(analytics, (std::vector<std::string>{"PVP_rating_25", "PVP_won_Kingdom", "Kingdom_level_2_achieved"}));
}

TEST_F(MainGameControllerTest, AwardPanelComesFirstAndTheEndScreenAfterIt) {
    SetRating(0);
    controller->StartGame();
    EndDuel(true);
    EXPECT_FALSE(endCanvas->activeSelf());
    EXPECT_TRUE(panel->gameObject().activeSelf());
    const auto& model = panel->viewModel();
    EXPECT_TRUE(model.PlayerWon);
    // Experience and the next threshold describe the state before the award: 0 of 100, with 112
    // given. The level is already the new one, 2.
    EXPECT_EQ(model.WarleaderExperience, 0);
    EXPECT_EQ(model.WarleaderGivenExperience, 112);
    EXPECT_EQ(model.WarleaderNextLevelExperience, 100);
    EXPECT_EQ(model.WarleaderLevel, 2);
    EXPECT_EQ(model.Race, Race::Kingdom);
    EXPECT_EQ(model.WarleaderSprite, "WarleaderKingdom");
    ASSERT_TRUE(model.WarleaderAwardsData.has_value());
    const auto expected = Warleaders::WarleaderLevelAwardProvider::GetAwardsFromLevelUp(Testing::StatsForLevel(1),
                                                                                        Testing::StatsForLevel(2));
    EXPECT_EQ(*model.WarleaderAwardsData, expected);

    // The end screen waits for the panel's finish signal. Handling it also removes the handler, so
    // the signal has no listeners afterwards.
    panel->OnFinish.Invoke();
    EXPECT_TRUE(endCanvas->activeSelf());
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->OnFinish.Count(), 0u);
}

TEST_F(MainGameControllerTest, NoLevelUpGivesNoLevelAwards) {
    SetRating(0);
    controller->StartGame();
    EndDuel(false);
    // A loss at rating 0 gives no experience, so the level stays 1 and the optional is empty.
    EXPECT_FALSE(panel->viewModel().WarleaderAwardsData.has_value());
    EXPECT_EQ(panel->viewModel().WarleaderLevel, 1);
    EXPECT_FALSE(panel->viewModel().PlayerWon);
}

TEST_F(MainGameControllerTest, ALaterEndChangesNothingMore) {
    SetRating(100);
    controller->StartGame();
    EndDuel(true);
    EndDuel(false);
    // Only the win counts: 100 becomes 125, and the loss that follows would have brought it back
    // to 100.
    EXPECT_EQ(Rating(), 125);
    EXPECT_EQ(Experience(), 162);
}

struct ClockCase {
    int userBuildings;
    int botBuildings;
    bool won;
};

class ClockEnd : public MainGameControllerTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockEnd, WinsOnlyWithMoreBuildingsThanTheOpponent) {
    const ClockCase c = GetParam();
    // The registry is filled by hand, because the ending by the clock compares the building counts
    // of the two sides.
    for (int i = 0; i < c.userBuildings; ++i) units->AddBuilding(MakeCastle(Team::Team1));
    for (int i = 0; i < c.botBuildings; ++i) units->AddBuilding(MakeCastle(Team::Team2));
    // A clock this short runs out within the six steps below; it is set before StartGame sets it
    // going.
    timer->matchTimer = 0.05f;
    controller->StartGame();
    Step(6);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].timerEnd);
    EXPECT_EQ(ends[0].clientWon, c.won);
    EXPECT_EQ(ends[0].loserRace, c.won ? Race::Immortals : Race::Kingdom);
    EXPECT_TRUE(controller->GameFinished());
    EXPECT_TRUE(controller->GamePaused());
}

// A tie is a loss.
INSTANTIATE_TEST_SUITE_P(MainGameController, ClockEnd,
                         ::testing::Values(ClockCase{1, 1, false}, ClockCase{2, 1, true}, ClockCase{0, 0, false},
                                           ClockCase{1, 2, false}, ClockCase{3, 0, true}));

TEST_F(MainGameControllerTest, PauseStopsTheClockAndContinueRestartsIt) {
    controller->StartGame();
    controller->PauseGame();
    EXPECT_FALSE(timer->Running());
    const float left = timer->MatchTimer();
    Step(10);
    EXPECT_FLOAT_EQ(timer->MatchTimer(), left);
    controller->ContinueGameAfterPause();
    EXPECT_TRUE(timer->Running());
    Step(10);
    EXPECT_LT(timer->MatchTimer(), left);
}

TEST_F(MainGameControllerTest, AbortCostsTheRatingAndGoesToTheMainMenu) {
    SetRating(50);
    controller->StartGame();
    controller->PauseGame();
    controller->AbortGame();
    // An abort costs 25, the same as a loss.
    EXPECT_EQ(Rating(), 25);
    EXPECT_EQ(analytics.back(), "PVP_game_aborted");
    EXPECT_NE(dynamic_cast<Core::State::MainMenuState*>(Core::State::AppStateController::I()->CurrentState()),
              nullptr);
}

TEST_F(MainGameControllerTest, LeavingADecidedDuelIsNoAbort) {
    SetRating(50);
    controller->StartGame();
    EndDuel(true);
    analytics.clear();
    controller->AbortGame();
    // 50 plus 25 for the win; an abort counted as well would bring it back to 50.
    EXPECT_EQ(Rating(), 75);
    EXPECT_TRUE(analytics.empty());
}

TEST_F(MainGameControllerTest, MoreThanHalfAMinuteInTheBackgroundAbortsTheDuel) {
    SetRating(50);
    controller->StartGame();
    // 0.25 leaves the duel running, while 70/60, about 1.17, ends it as an abort: 25 points gone
    // and the main menu entered.
    GameSessionTracker::OnAppFocused.Invoke(0.25);  // 12:00:10 to 12:00:25, from 12:00
    EXPECT_EQ(Rating(), 50);
    EXPECT_EQ(Core::GameController::Current(), controller);
    GameSessionTracker::OnAppFocused.Invoke(70.0 / 60.0);  // 12:00:50 to 12:01:10
    EXPECT_EQ(Rating(), 25);
    EXPECT_NE(dynamic_cast<Core::State::MainMenuState*>(Core::State::AppStateController::I()->CurrentState()),
              nullptr);
}

TEST_F(MainGameControllerTest, TheBackgroundAfterTheEndAbortsNothing) {
    SetRating(50);
    controller->StartGame();
    EndDuel(false);
    // 3.0 is above the value that aborts a running duel. The rating of 25 is the loss alone; an
    // abort on top would leave 0.
    GameSessionTracker::OnAppFocused.Invoke(3.0);
    EXPECT_EQ(Rating(), 25);
    EXPECT_EQ(Core::GameController::Current(), controller);
}

TEST_F(MainGameControllerTest, DestroyedControllerNoLongerListens) {
    controller->StartGame();
    Engine::World::DestroyImmediate(&controller->gameObject());
    // Set after the destruction, so a win still heard by the controller would show up as 75.
    SetRating(50);
    EndDuel(true);
    GameSessionTracker::OnAppFocused.Invoke(3.0);
    EXPECT_EQ(Rating(), 50);
}
