#pragma once

#include <vector>

#include "engine/core/prefab.h"

namespace Torvane {
struct SpellAsset;
}

namespace Torvane::Engine {
class GameObject;
}

namespace Torvane::Content {

/// The battle's heads-up pieces as templates. Each Build* function assembles one piece
/// under the root it is given (so another template can build it in place, inside its own
/// PopupManager's subtree); the prefabs of the same names wrap them:
/// - kSpellsPanel: three spell buttons (frame, icon, recharge ring);
/// - kTimerLabel: the duel clock, a popup built hidden;
/// - kWavesLabel: "MONSTERS 0/0" with its bar and wave icon (its wavesController is set by
///   the scene: the wave schedule);
/// - kCornerPanel: the selected building's panel, its own canvas off until a building is
///   tapped;
/// - kPauseButton (with the pause screen), kQuitButton, kMainMenuButton;
/// - kExitPopup: the exit confirmation, built hidden;
/// - kWinCanvas, kLossCanvas: the end screen's canvases with the rating, the duel's buttons
///   and the campaign's buttons (an EndGameButtonsController);
/// - kEndGameScreen: the end-of-match screen (EndGameUI) holding both canvases and the
///   clock-end marks, the duel's buttons bound to Continue and Replay; the scene sets its
///   gameUIBehaviour;
/// - kDuelHud, kWavesHud: one overlay with a GameUILayout and a PopupManager holding the
///   spell panel, the corner panel, pause and quit buttons, the exit popup and the clock
///   (duel) or the waves label (campaign).
class BattleHudPrefab {
public:
    static constexpr const char* kSpellsPanel = "Hud/SpellsPanel";
    static constexpr const char* kTimerLabel = "Hud/DuelTimerLabel";
    static constexpr const char* kWavesLabel = "Hud/WavesLabel";
    static constexpr const char* kCornerPanel = "Hud/CornerPanel";
    static constexpr const char* kPauseButton = "Hud/PauseButton";
    static constexpr const char* kQuitButton = "Hud/QuitButton";
    static constexpr const char* kMainMenuButton = "Hud/MainMenuButton";
    static constexpr const char* kExitPopup = "Hud/ExitPopup";
    static constexpr const char* kWinCanvas = "Hud/WinCanvas";
    static constexpr const char* kLossCanvas = "Hud/LossCanvas";
    static constexpr const char* kEndGameScreen = "Hud/EndGameScreen";
    static constexpr const char* kDuelHud = "Hud/DuelHud";
    static constexpr const char* kWavesHud = "Hud/WavesHud";

    static constexpr int kSpellButtons = 3;
    static constexpr int kHudSortingOrder = 11;      // over the build bar
    static constexpr int kEndScreenSortingOrder = 40;  // over the battle, under the awards panel

    static constexpr const char* kExitText = "Leave the battle?";
    static constexpr const char* kWinText = "Victory";
    static constexpr const char* kLossText = "Defeat";

    /// The pieces' own sprites and the shape pictures of the spells; names already
    /// registered stay as they are.
    static void RegisterSprites();
    /// A procedural picture for every spell icon the assets name that nobody registered.
    static void RegisterSpellSprites(const std::vector<SpellAsset>& spells);

    static void BuildSpellsPanel(Engine::GameObject& root);
    static void BuildTimerLabel(Engine::GameObject& root);
    static void BuildWavesLabel(Engine::GameObject& root);
    static void BuildCornerPanel(Engine::GameObject& root);
    static void BuildPauseButton(Engine::GameObject& root);
    static void BuildQuitButton(Engine::GameObject& root);
    static void BuildMainMenuButton(Engine::GameObject& root);
    static void BuildExitPopup(Engine::GameObject& root);
    static void BuildWinCanvas(Engine::GameObject& root);
    static void BuildLossCanvas(Engine::GameObject& root);
    static void BuildEndGameScreen(Engine::GameObject& root);
    /// `duel`: the clock; otherwise the waves label.
    static void BuildHud(Engine::GameObject& root, bool duel);

    /// Registers every template above; names already registered are left as they are.
    static void Register();
};

/// BattleHudPrefab::Register.
void RegisterBattleHudPrefabs();

}  // namespace Torvane::Content
