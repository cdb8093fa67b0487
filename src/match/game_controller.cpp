/*
 * Drives a match's objectives and turns their achievement events into a single result. The list is
 * created from data, initialised, ticked each frame and examined again at every
 * ObjectiveAchievedEvent. Replaced or cleared objectives are parked in retiredObjectives and
 * destroyed at the next Update, so an objective can set off its own removal while its code is
 * still running.
 */
#include "match/game_controller.h"

#include <memory>

#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_end_event.h"
#include "core/events_bus/events/objective_achieved_event.h"
#include "core/i_pauseble.h"
#include "core/manager_lookup.h"
#include "core/state/app_state_controller.h"
#include "core/state/main_menu_state.h"
#include "data/objective_data.h"
#include "data/restriction_data.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "match/game_context.h"
#include "match/objective_factory.h"

namespace Torvane::Core {

using EventsBus::EventBusController;
using EventsBus::Events::GameEndEvent;
using EventsBus::Events::ObjectiveAchievedEvent;

namespace {

template <class F>
void ForEachPausable(F&& call) {
    // The world is searched anew at each call, so UnPause can reach a component that appeared
    // after Pause was sent.
    for (IPauseble* pausable : Engine::World::FindObjectsOfType<IPauseble>(true)) call(*pausable);
}

// Null means either no context or no set for that side. The set still belongs to the context's
// GameSet, so the pointer is for immediate use.
const PlayerGameSet* SideSet(bool user) {
    GameContext* context = GameContext::I();
    if (!context) return nullptr;
    return user ? context->GameSet().userGameSet.get() : context->GameSet().botGameSet.get();
}

}  // namespace

GameController* GameController::Current() { return FindManager<GameController>(StateRegistry()); }

Race GameController::UserRace() {
    if (const PlayerGameSet* set = SideSet(true)) return set->Race();
    Engine::Debug::LogError("GameController: the game context has no user game set; the user's race reads as None");
    return Race::None;
}

Race GameController::OpponentRace() {
    if (const PlayerGameSet* set = SideSet(false)) return set->Race();
    Engine::Debug::LogError(
        "GameController: the game context has no opponent game set; the opponent's race reads as None");
    return Race::None;
}

void GameController::Awake() {
    if (auto* controller = State::AppStateController::I(); controller && controller->CurrentState())
        controller->CurrentState()->GetManagerHolder().AddManager(this);
}

void GameController::AbortGame() {
    // Clears gamePaused and sends UnPause to the pausables before the state change begins.
    ContinueGameAfterPause();
    if (auto* controller = State::AppStateController::I())
        controller->ChangeState(std::make_unique<State::MainMenuState>());
}

// Stopping is an ordinary pause, so ContinueGameAfterPause lifts it too.
void GameController::StopGame() { PauseGame(); }

void GameController::PauseGame() {
    if (gamePaused) return;
    // Set before the walk, so a component that asks GamePaused from its Pause already gets true.
    // Pauses do not nest: after two PauseGame calls one ContinueGameAfterPause resumes the match.
    gamePaused = true;
    ForEachPausable([](IPauseble& pausable) { pausable.Pause(); });
}

void GameController::ContinueGameAfterPause() {
    if (!gamePaused) return;
    gamePaused = false;
    ForEachPausable([](IPauseble& pausable) { pausable.UnPause(); });
}

void GameController::CreateObjectivesFromData(const std::vector<Torvane::Data::ObjectiveData>& objectivesData,
                                              const std::vector<Torvane::Data::RestrictionData>& restrictionsData) {
    if (objectives) {
        for (auto& objective : *objectives) objective->DeInit();
        for (auto& objective : *objectives) retiredObjectives.push_back(std::move(objective));
    }
    // Creates an empty list even when both inputs are empty, so Objectives() is no longer null.
    // The new objectives are not initialised here; InitObjectives has to follow.
    objectives.emplace();
    for (const Torvane::Data::ObjectiveData& data : objectivesData)
        if (auto objective = ObjectiveFactory::CreateObjective(data)) objectives->push_back(std::move(objective));
    for (const Torvane::Data::RestrictionData& data : restrictionsData)
        if (auto restriction = ObjectiveFactory::CreateObjective(data))
            objectives->push_back(std::move(restriction));
}

void GameController::InitObjectives() {
    if (objectives)
        for (auto& objective : *objectives) objective->Init();
    if (listening) return;  // a second start must not hear every achievement twice
    EventBusController::I().Bus().Subscribe<ObjectiveAchievedEvent>(
        Engine::Delegate(this, &GameController::OnObjectiveAchieved));
    listening = true;
}

void GameController::ClearObjectives() {
    if (objectives) {
        for (auto& objective : *objectives) objective->DeInit();
        for (auto& objective : *objectives) retiredObjectives.push_back(std::move(objective));
        // Also ends the loop in Update when this runs inside a Tick, since the loop tests
        // objectives before each step.
        objectives.reset();
    }
    StopListening();
}

void GameController::StopListening() {
    if (!listening) return;
    listening = false;
    EventBusController::I().Bus().Unsubscribe<ObjectiveAchievedEvent>(
        Engine::Delegate(this, &GameController::OnObjectiveAchieved));
}

void GameController::Update() {
    // Done before the ticks, when the calls made by the previous Update have returned.
    retiredObjectives.clear();
    if (!objectives) return;
    // By index: a tick may end the match, and a mode may clear the list from its handler.
    for (std::size_t i = 0; objectives && i < objectives->size(); ++i) (*objectives)[i]->Tick();
}

void GameController::OnDestroy() {
    StopListening();
    // Covers the live list only; retired objectives had their DeInit when they were retired.
    if (objectives)
        for (auto& objective : *objectives) objective->DeInit();
}

void GameController::OnObjectiveAchieved(const ObjectiveAchievedEvent&) { CheckObjectives(); }

void GameController::CheckObjectives() {
    // A match has one result: damage that lands after the end (a real-time spell delay, a
    // shot in flight) must not end it a second time.
    if (matchEnded || !objectives) return;
    // Restrictions are judged first, so a check that finds both a broken restriction and all
    // objectives achieved is a defeat.
    for (const auto& objective : *objectives) {
        if (!objective->IsRestriction() || !objective->IsAchieved()) continue;
        // Set before publishing, so an achievement raised by a GameEndEvent handler cannot produce
        // a second result.
        matchEnded = true;
        EventBusController::I().Bus().Publish(GameEndEvent(false, UserRace(), false));
        StopGame();
        // Leaves the loop at once, because a handler of the event may have cleared the list being
        // walked.
        return;
    }
    // IsAchieved is asked again at every check and no tally is kept: with two of three objectives
    // achieved this returns, and the event for the third gets past it. A list holding only
    // restrictions has nothing to wait for here.
    for (const auto& objective : *objectives)
        if (!objective->IsRestriction() && !objective->IsAchieved()) return;
    matchEnded = true;
    StopGame();
    // Both results carry the race of the losing side: the user's on defeat, the opponent's on
    // victory.
    EventBusController::I().Bus().Publish(GameEndEvent(true, OpponentRace(), false));
}

}  // namespace Torvane::Core
