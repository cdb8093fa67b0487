#pragma once

#include "engine/core/ref.h"
#include "match/game_controller.h"
#include "data/game_set.h"
#include "match/i_duel_opponent.h"

namespace Torvane::Engine {
class GameObject;
}

namespace Torvane::Core::EventsBus::Events {
class GameEndEvent;
}

namespace Torvane::UI {
class IAwardsPanel;
}

namespace Torvane::Warleaders {
class UserProgressController;
}

namespace Torvane {

class DuelTimerController;
class PlayerGameSet;
class UserController;

}  // namespace Torvane

namespace Torvane::Core {

/// The duel: a timed match against the computer opponent. It ends when a castle falls or
/// when the clock runs out (then the side with more buildings wins; a tie is a loss). The
/// result moves the rating by 25, gives the warleader experience and opens the award panel,
/// after which the end-of-match screen is shown.
class MainGameController : public GameController {
public:
    static constexpr int kRatingStep = 25;
    static constexpr double kAbortMinutesAway = 0.5;

    // Editor fields.
    Engine::Ref<UserController> userController;
    Engine::Ref<IDuelOpponent> botController;
    Engine::Ref<DuelTimerController> timerController;
    Engine::Ref<UI::IAwardsPanel> awardsPanel;
    Engine::Ref<Engine::GameObject> gameEndCanvas;  // the end-of-match screen's object

    const Data::GameSet& GameSet() const { return gameSet; }
    bool GameFinished() const { return gameFinished; }
    int ExperienceReward() const { return experienceReward; }

    void Awake() override;
    /// Rating -25 and "PVP_game_aborted" (unless the duel was already decided), then the base
    /// abort.
    void AbortGame() override;
    void StartGame() override;
    /// Pauses, then stops both sides.
    void StopGame() override;
    void PauseGame() override;
    void ContinueGameAfterPause() override;

    /// The session tracker's report on return from the background: more than half a minute
    /// away aborts a duel still in play.
    void OnAppFocused(double minutes);
    void InitGameSet();
    /// The clock ran out: more buildings than the opponent wins, anything else loses.
    void EndGameOnTimer();
    void OnGameEndEventHandler(const EventsBus::Events::GameEndEvent& gameEndEvent);
    void OnAwardPanelFinish();

    void Update() override;
    void OnDestroy() override;

private:
    static Warleaders::UserProgressController* UserProgress();
    void ShowAwards(bool playerWon);
    void SetEndScreenShown(bool shown);

    Data::GameSet gameSet;
    bool gameFinished = false;
    bool resultHandled = false;  // the duel's one GameEndEvent has been taken
    int experienceReward = 100;
    bool listeningToPanel = false;
};

}  // namespace Torvane::Core
