#pragma once

#include <cstdint>

#include "core/ui_layout.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Torvane::Engine {
class Button;
class Text;
}  // namespace Torvane::Engine

namespace Torvane {
class AudioManager;
class RaceButton;
class RestartGameEvent;
class TalantScreenManager;
class TalantsWindow;
class WarleaderWindow;
class Window;
}  // namespace Torvane

namespace Torvane::MainMenu {

class GameSearchWindow;
class GameSetProvider;
class MainPlayButton;
class PVPButton;

/// The mode the main play button starts. PVE is the duel.
enum class GameState : std::int32_t { None = 0, WaveGame = 1, PVE = 2 };

/// The main screen: the two mode buttons and the main play button, the race toggle, the
/// warleader window, the talent screen and the duel score.
class MainMenuLayout : public Core::UILayout {
public:
    // Editor fields.
    Engine::Ref<PVPButton> playButton;       // the duel mode
    Engine::Ref<PVPButton> playWavesButton;  // the campaign mode
    Engine::Ref<Engine::Button> handButton;  // the talent screen
    Engine::Ref<Engine::Button> arrowButton;
    Engine::Ref<Engine::Button> backButton;
    Engine::Ref<Engine::Button> warleaderButton;
    Engine::Ref<Engine::Button> mainPlayButton;
    Engine::Ref<GameSetProvider> setProvider;
    Engine::Ref<TalantScreenManager> talantScreenManager;
    Engine::Ref<Engine::Text> scoreText;
    Engine::Ref<GameSearchWindow> searchWindow;
    Engine::Ref<RaceButton> raceButton;
    Engine::Ref<WarleaderWindow> warleaderWindow;
    Engine::Ref<Window> map;                    // the campaign map; none while the build has none
    Engine::Ref<TalantsWindow> talantsWindow;  // the window that holds the talent screen
    int waveLevelId = 0;                        // not used

    GameState CurrentGameState() const { return gameState; }

    void OnPlayPVEClick();
    void OnWaveGamePlayClick();
    /// The main play button: the tutorial first while it has not been passed (when the
    /// build has one), else the campaign map or the duel by the chosen mode.
    void StartGame();
    /// The duel: after the simulated opponent search when the device reports a network, at
    /// once without one; nothing when the search is cancelled.
    void StartPVPGame();
    void StartTutorial();
    /// The campaign level the game context holds (set by the map before it calls this).
    void StartWaveGame();
    /// Opens the campaign map.
    void StartWaveGameCanvas();
    void OnWarleaderPressed();
    void OnReturnToMenu();
    void OnHandPressed();
    void PlayClick();
    void Show() override;
    void OnRestartGame(const RestartGameEvent& event);

    /// Binds the buttons, shows the score and unlocks what the campaign record has opened.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine WaitForOpponent();
    /// Prepares the game sets and, when that worked, hides the menu and enters the duel.
    void EnterDuel();

    Engine::Ref<MainPlayButton> mainPlay;
    GameState gameState = GameState::None;
    Engine::Ref<AudioManager> audioManager;
    bool subscribed = false;
};

}  // namespace Torvane::MainMenu
