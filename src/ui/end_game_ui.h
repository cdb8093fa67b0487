#pragma once

#include "core/ui_layout.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Image;
}

namespace Torvane::Core::EventsBus::Events {
class GameEndEvent;
}

namespace Torvane::GameUI {
class GameUIBehavior;
}

namespace Torvane {

class AudioManager;
class RaceChosenEvent;
class RaceConfig;

/// What the end-of-match screen needs of its win and loss canvases.
class IEndGameCanvas {
public:
    virtual ~IEndGameCanvas() = default;
    /// Enables or disables the canvas.
    virtual void SetActive(bool active) = 0;
    /// The campaign form: the confirmation field for the map, no rating.
    virtual void SetMapView() = 0;
    /// The duel form; the rating shows unless `hideRank`.
    virtual void SetPVPView(bool hideRank) = 0;
};

}  // namespace Torvane

namespace Torvane::Core {

/// The end-of-match screen: on GameEndEvent it plays the win or loss jingle and shows the
/// win or loss canvas in the current mode's form; its buttons change the application state.
class EndGameUI : public UILayout {
public:
    // Editor fields.
    Engine::Ref<IEndGameCanvas> lossCanvas;
    Engine::Ref<IEndGameCanvas> winCanvas;
    Engine::Ref<GameUI::GameUIBehavior> gameUIBehaviour;
    Engine::Ref<Engine::Image> timerEndWinLabel;   // marks a duel won on the clock
    Engine::Ref<Engine::Image> timerEndLoseLabel;  // marks a duel lost on the clock

    bool GameEndByTheTimer() const { return gameEndByTheTimer; }
    /// The last race chosen while this screen existed; null before.
    const RaceConfig* PlayerRace() const { return playerRace; }

    void OnGameEnd(const EventsBus::Events::GameEndEvent& gameEndEvent);
    void OnRaceChosen(const RaceChosenEvent& raceChosenEvent);
    void InitWin();
    void InitLoss();
    /// To the main menu.
    void Continue();
    /// A new duel.
    void Replay();
    /// The same wave level again; nothing (with an error) when no wave level is current.
    void ReplayWave();

    /// Listens for the end of the match and the race choice, takes the audio manager and
    /// hides itself.
    void Start() override;
    void OnDestroy() override;

private:
    enum class Mode { Duel, Waves, Tutorial, Other };
    static Mode CurrentMode();
    void InitView(IEndGameCanvas* shown, IEndGameCanvas* hidden, const Engine::Ref<Engine::Image>& timerMark,
                  const char* shownField, const char* hiddenField);

    const RaceConfig* playerRace = nullptr;  // an asset: lives for the whole run
    Engine::Ref<AudioManager> audioManager;
    bool gameEndByTheTimer = false;
};

}  // namespace Torvane::Core
