#pragma once

#include <string_view>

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
    /// Why the match ended, in a line under the title.
    virtual void SetReason(std::string_view reason) { (void)reason; }
    /// The rating after the match and what the match changed of it.
    virtual void SetRating(int rating, int change) {
        (void)rating;
        (void)change;
    }
};

}  // namespace Torvane

namespace Torvane::Core {

/// The end-of-match screen: on GameEndEvent it plays the win or loss jingle and shows the
/// win or loss canvas in the current mode's form, saying why the match ended and, in a duel,
/// the rating it left; its buttons change the application state.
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

    /// Listens for the end of the match and the race choice, takes the audio manager and the
    /// rating the match starts from, and hides itself.
    void Start() override;
    /// Shown again after the award panel: the rating as the match's result left it.
    void OnEnable() override;
    void OnDestroy() override;

    static constexpr std::string_view kEnemyCastleFellText = "The enemy castle has fallen";
    static constexpr std::string_view kOwnCastleFellText = "Your castle has fallen";
    static constexpr std::string_view kClockWinText = "Time is up: you have more buildings standing";
    static constexpr std::string_view kClockLossText = "Time is up: the enemy has as many buildings or more";
    static constexpr std::string_view kWavesWonText = "Every wave is beaten";

private:
    enum class Mode { Duel, Waves, Tutorial, Other };
    static Mode CurrentMode();
    void InitView(IEndGameCanvas* shown, IEndGameCanvas* hidden, const Engine::Ref<Engine::Image>& timerMark,
                  const char* shownField, const char* hiddenField);
    static std::string_view Reason(Mode mode, bool won, bool byTheClock);
    void ShowRating();

    const RaceConfig* playerRace = nullptr;  // an asset: lives for the whole run
    Engine::Ref<AudioManager> audioManager;
    bool gameEndByTheTimer = false;
    bool ended = false;
    bool won = false;
    int ratingBefore = 0;
};

}  // namespace Torvane::Core
