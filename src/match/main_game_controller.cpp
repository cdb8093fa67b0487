/*
 * Runs a duel from its start to the end screen. StartGame takes the game set from the game
 * context, creates the objectives and then starts the opponent, the user and the clock; a missing
 * piece is logged and the others still start. A result, whether from the clock or from another
 * publisher, arrives as a GameEndEvent, whose handler changes the rating, stops play, grants
 * experience and opens the awards panel. The panel's Finished event then brings up the end screen.
 * AbortGame goes round this path and changes the rating itself.
 */
#include "match/main_game_controller.h"

#include <string>
#include <utility>

#include "analytics/analytics_service.h"
#include "analytics/game_session_tracker.h"
#include "buildings/unit_manager.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/manager_lookup.h"
#include "data/events/game_end_event.h"
#include "data/warleader.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "match/duel_timer_controller.h"
#include "match/game_context.h"
#include "match/i_awards_panel.h"
#include "player/user_controller.h"
#include "progression/player_rank_service.h"
#include "progression/user_progress_controller.h"
#include "progression/warleader_level_award_provider.h"

namespace Torvane::Core {

using EventsBus::EventBusController;
using EventsBus::Events::GameEndEvent;

namespace {

// The result becomes part of analytics event names, so changing a string here changes the names
// that are sent.
std::string RaceName(Race race) {
    switch (race) {
        case Race::Kingdom:
            return "Kingdom";
        case Race::Immortals:
            return "Immortals";
        default:
            return "None";
    }
}

}  // namespace

Warleaders::UserProgressController* MainGameController::UserProgress() {
    return FindManager<Warleaders::UserProgressController>(GlobalRegistry());
}

void MainGameController::Awake() {
    GameController::Awake();
    GameSessionTracker::OnAppFocused.Subscribe(Engine::Delegate(this, &MainGameController::OnAppFocused));
    EventBusController::I().Bus().Subscribe<GameEndEvent>(
        Engine::Delegate(this, &MainGameController::OnGameEndEventHandler));
}

void MainGameController::OnDestroy() {
    GameSessionTracker::OnAppFocused.Unsubscribe(Engine::Delegate(this, &MainGameController::OnAppFocused));
    EventBusController::I().Bus().Unsubscribe<GameEndEvent>(
        Engine::Delegate(this, &MainGameController::OnGameEndEventHandler));
    // The controller can be destroyed while the awards are still open; without this the panel
    // would keep a delegate to it.
    if (listeningToPanel)
        if (UI::IAwardsPanel* panel = awardsPanel.Get())
            panel->Finished().Unsubscribe(Engine::Delegate(this, &MainGameController::OnAwardPanelFinish));
    GameController::OnDestroy();
}

void MainGameController::InitGameSet() {
    if (GameContext* context = GameContext::I())
        gameSet = context->GameSet();
    else
        Engine::Debug::LogError("MainGameController: no game context; the duel has no game set");
}

void MainGameController::StartGame() {
    // Must come first: both sides and the race reported to analytics below are read from gameSet.
    InitGameSet();
    const GameContext* context = GameContext::I();
    if (context && context->GameConfig())
        CreateObjectivesFromData(context->GameConfig()->Objectives, context->GameConfig()->Restrictions);
    else
        Engine::Debug::LogError("MainGameController: the game context holds no duel document (GameConfig); the duel "
                                "has no objectives");
    InitObjectives();

    if (!gameSet.botGameSet)
        Engine::Debug::LogError("MainGameController: the game set has no opponent set (botGameSet)");
    else if (IDuelOpponent* bot = botController.Get())
        bot->Init(*gameSet.botGameSet);
    else
        Engine::Debug::LogError("MainGameController: botController is not set");

    if (!gameSet.userGameSet) {
        Engine::Debug::LogError("MainGameController: the game set has no user set (userGameSet)");
    } else if (UserController* user = userController.Get()) {
        user->Init(*gameSet.userGameSet);
        user->StartGame();
    } else {
        Engine::Debug::LogError("MainGameController: userController is not set");
    }

    if (DuelTimerController* timer = timerController.Get())
        timer->StartTimer();
    else
        Engine::Debug::LogError("MainGameController: timerController is not set; the duel has no clock");

    // A missing user set is still reported, as "PVP_started_race_None".
    const Race race = gameSet.userGameSet ? gameSet.userGameSet->Race() : Race::None;
    AnalyticsService::SendEvent("PVP_started_race_" + RaceName(race));
}

void MainGameController::StopGame() {
    // This is the override below, so the duel clock is paused along with the base game.
    PauseGame();
    if (IDuelOpponent* bot = botController.Get()) bot->StopGame();
    if (UserController* user = userController.Get()) user->StopGame();
}

void MainGameController::PauseGame() {
    GameController::PauseGame();
    if (DuelTimerController* timer = timerController.Get()) timer->PauseTimer();
}

void MainGameController::ContinueGameAfterPause() {
    GameController::ContinueGameAfterPause();
    if (DuelTimerController* timer = timerController.Get()) timer->StartTimer();
}

void MainGameController::AbortGame() {
    // A duel already decided has had its rating change; leaving its end screens is no abort.
    const bool decided = resultHandled || gameFinished;
    // Set before the base abort, so that neither Update nor a later focus report ends the duel
    // again. The decided flag has to be read earlier, because this line would make it true.
    gameFinished = true;
    if (!decided) {
        Services::PlayerRankService().AddScore(-kRatingStep);
        AnalyticsService::SendEvent("PVP_game_aborted");
    }
    GameController::AbortGame();
}

void MainGameController::OnAppFocused(double minutes) {
    // Exactly half a minute away does not abort; 0.6 minutes does.
    if (minutes <= kAbortMinutesAway) return;
    // AbortGame would spare the rating of a decided duel but still run the base abort; returning
    // here leaves the end screens open.
    if (resultHandled || gameFinished) return;
    AbortGame();
}

void MainGameController::Update() {
    GameController::Update();
    const DuelTimerController* timer = timerController.Get();
    // The two flags let the clock end the duel only once, although the timer may stay at zero for
    // many frames. Without a timer the duel cannot end this way.
    if (timer && timer->MatchTimer() <= 0.0f && !gameFinished && !matchEnded) EndGameOnTimer();
}

void MainGameController::EndGameOnTimer() {
    // These flags do not block the event published below, because its handler tests resultHandled,
    // which is still false here.
    gameFinished = true;
    matchEnded = true;
    const UnitManager* units = FindManager<UnitManager>(
        StateRegistry(), "MainGameController: no UnitManager; buildings count as 0 on both sides");
    const int userBuildings = units ? units->WestBuildingsCount() : 0;
    const int botBuildings = units ? units->EastBuildingsCount() : 0;
    auto raceOf = [](const std::shared_ptr<PlayerGameSet>& set) { return set ? set->Race() : Race::None; };
    // The user's buildings are the west ones. The event carries the losing side's race: 5 against
    // 3 for the user sends true with the opponent's race, while 4 against 4 sends false with the
    // user's. Without a UnitManager it is 0 against 0, a loss.
    if (botBuildings < userBuildings)
        EventBusController::I().Bus().Publish(GameEndEvent(true, raceOf(gameSet.botGameSet), true));
    else
        EventBusController::I().Bus().Publish(GameEndEvent(false, raceOf(gameSet.userGameSet), true));
}

void MainGameController::OnGameEndEventHandler(const GameEndEvent& gameEndEvent) {
    // One duel, one result: an end arriving after the first (a castle falling after the
    // clock ran out) changes neither the rating nor the experience again.
    if (resultHandled) {
        Engine::Debug::Log("MainGameController: the duel has already ended; a later GameEndEvent is ignored");
        return;
    }
    // Set before anything else happens, so that a second end event raised while the game is being
    // stopped falls into the check above.
    resultHandled = true;
    matchEnded = true;
    const bool won = gameEndEvent.clientWon;
    const std::string race = RaceName(gameSet.userGameSet ? gameSet.userGameSet->Race() : Race::None);

    Services::PlayerRankService rank;
    rank.AddScore(won ? kRatingStep : -kRatingStep);
    // Read after the change, so both the analytics event and the experience below use the new
    // rating.
    const int rating = rank.GetPlayerScore();
    if (won) {
        AnalyticsService::SendEvent("PVP_won_" + race);
    } else {
        AnalyticsService::SendEvent("PVP_lost_" + race);
        AnalyticsService::SendEvent("PVP_lose_rating_" + std::to_string(rating));
    }
    StopGame();
    // Integer division drops the remainder. With the new rating at 1025 a win gives 512 + 100 =
    // 612; at 975 a loss gives 195. ShowAwards reads this field, so it must be set before that
    // call.
    experienceReward = won ? rating / 2 + 100 : rating / 5;
    SetEndScreenShown(false);
    ShowAwards(won);
}

void MainGameController::ShowAwards(bool playerWon) {
    UI::IAwardsPanel::ViewModel model;
    model.PlayerWon = playerWon;
    model.WarleaderGivenExperience = experienceReward;

    Warleaders::UserProgressController* progress = UserProgress();
    std::shared_ptr<Warleaders::Warleader> warleader;
    // The set only supplies the id; the experience goes to the warleader that the progress
    // controller holds under it.
    if (progress && gameSet.userGameSet && gameSet.userGameSet->Warleader())
        warleader = progress->GetUserWarleader(gameSet.userGameSet->Warleader()->Id());
    if (!warleader) {
        Engine::Debug::LogError("MainGameController: no warleader of the user's set in the UserProgressController; no "
                                "experience is given");
    } else {
        // These two are read before the grant, since the panel expects the old values beside the
        // amount given. The level is read after it.
        model.WarleaderExperience = warleader->Experience();
        model.WarleaderNextLevelExperience = warleader->NextLevelExperience();
        if (const auto* config = warleader->Config()) model.WarleaderSprite = config->Avatar;
        bool newLevel = false;
        progress->GiveWarleaderExperience(warleader->Id(), experienceReward, newLevel);
        model.NewLevelAchieved = newLevel;
        model.WarleaderLevel = warleader->Level();
        model.Race = warleader->Id() != Warleaders::WarleaderId::Warleader1 ? Race::Immortals : Race::Kingdom;
        const auto* config = warleader->Config();
        const int level = warleader->Level();
        // Levels counts from zero while level counts from one: reaching level 3 compares Levels[1]
        // with Levels[2]. The bounds keep both indexes inside the list, so level 1 yields no
        // awards.
        if (newLevel && config && level >= 2 && level <= static_cast<int>(config->Levels.size()))
            model.WarleaderAwardsData = Warleaders::WarleaderLevelAwardProvider::GetAwardsFromLevelUp(
                config->Levels[level - 2].Stats, config->Levels[level - 1].Stats);
    }

    UI::IAwardsPanel* panel = awardsPanel.Get();
    if (!panel) {
        // Nothing to wait for: the end screen is the next thing to see.
        Engine::Debug::LogError("MainGameController: awardsPanel is not set; the end-of-match screen shows at once");
        SetEndScreenShown(true);
        return;
    }
    panel->Init(std::move(model));
    // Subscribing before Show means that a Finished raised during Show is still heard. The flag
    // prevents a second subscription, which would run the handler twice.
    if (!listeningToPanel) panel->Finished().Subscribe(Engine::Delegate(this, &MainGameController::OnAwardPanelFinish));
    listeningToPanel = true;
    panel->Show();
}

void MainGameController::OnAwardPanelFinish() {
    if (UI::IAwardsPanel* panel = awardsPanel.Get()) {
        panel->Finished().Unsubscribe(Engine::Delegate(this, &MainGameController::OnAwardPanelFinish));
        panel->Close();
    }
    // Tells OnDestroy that there is nothing left to unsubscribe. The end screen follows even if
    // the panel no longer exists.
    listeningToPanel = false;
    SetEndScreenShown(true);
}

void MainGameController::SetEndScreenShown(bool shown) {
    if (Engine::GameObject* canvas = gameEndCanvas.Get())
        canvas->SetActive(shown);
    else
        Engine::Debug::LogError("MainGameController: gameEndCanvas is not set");
}

}  // namespace Torvane::Core
