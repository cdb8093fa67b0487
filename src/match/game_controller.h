#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/i_game_pause_state.h"
#include "data/race.h"
#include "engine/core/behaviour.h"
#include "match/objective.h"

namespace Torvane::Data {
struct ObjectiveData;
struct RestrictionData;
}  // namespace Torvane::Data

namespace Torvane::Core::EventsBus::Events {
class ObjectiveAchievedEvent;
}

namespace Torvane::Core {

/// The base of the per-mode battle controllers: turns the document's objectives and
/// restrictions into live objectives, decides victory and defeat when one is achieved, and
/// pauses, continues, stops and aborts the match. Pausing reaches every pausable component
/// of the scene, inactive ones included. What starts during a pause asks it through
/// IGamePauseState.
class GameController : public Engine::Behaviour, public IGamePauseState {
public:
    using ObjectiveList = std::vector<std::unique_ptr<Objective>>;

    bool GamePaused() const override { return gamePaused; }
    /// The match's objectives in list order (objectives first, then restrictions); null until
    /// a match has created them and after ClearObjectives.
    const ObjectiveList* Objectives() const { return objectives ? &*objectives : nullptr; }
    /// The objective check has ended the match; later achievements change nothing.
    bool MatchEnded() const { return matchEnded; }

    /// Registers the controller in the current state's registry.
    void Awake() override;
    /// Continues a paused match, then goes back to the main menu.
    virtual void AbortGame();
    virtual void StartGame() = 0;
    virtual void StopGame();
    virtual void PauseGame();
    virtual void ContinueGameAfterPause();
    /// The objective check: the first achieved restriction loses the match (GameEndEvent is
    /// published, then the game stops); when every objective is achieved the game stops and
    /// then GameEndEvent reports the win.
    virtual void OnObjectiveAchieved(const EventsBus::Events::ObjectiveAchievedEvent& eventData);

    /// A new list: the factory's objective for each record, then its restriction for each
    /// restriction record; types the factory does not make are skipped.
    void CreateObjectivesFromData(const std::vector<Torvane::Data::ObjectiveData>& objectivesData,
                                  const std::vector<Torvane::Data::RestrictionData>& restrictionsData);
    /// Init on every objective in order, then listens for ObjectiveAchievedEvent.
    void InitObjectives();
    /// DeInit on every objective, drops the list and stops listening.
    void ClearObjectives();

    /// Ticks the objectives in list order.
    void Update() override;
    void OnDestroy() override;

    /// The current match's controller, or null outside a battle.
    static GameController* Current();

protected:
    /// The user's race, and the opponent's (None, with an error, when the set has no opponent).
    static Torvane::Race UserRace();
    static Torvane::Race OpponentRace();

    std::optional<ObjectiveList> objectives;
    bool gamePaused = false;
    bool matchEnded = false;

private:
    void CheckObjectives();
    void StopListening();

    // A cleared list lives until the next frame: ClearObjectives may run inside an
    // objective's own Tick or handler.
    ObjectiveList retiredObjectives;
    bool listening = false;
};

}  // namespace Torvane::Core
