#pragma once

#include "content/harness/battle_sandbox.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "match/main_game_controller.h"

namespace Torvane {
class GameAIController;
}

namespace Torvane::Content {

/// What MainScene::Build made, for the autoplayer, the report and tests. The sandbox's
/// pointers hold only while the scene stands; the handles tell when their objects are gone.
struct MainSceneParts {
    BattleSandboxScene sandbox;
    Engine::Ref<Core::MainGameController> gameController;
    Engine::Ref<GameAIController> opponent;
    Engine::Ref<Engine::GameObject> battleInterface;  // the battle interface's root, the HUD inside
    Engine::Ref<Engine::GameObject> hud;              // the clock, spell panel, pause and quit
    Engine::Ref<Engine::GameObject> endScreen;        // its canvas hidden until after the awards
    Engine::Ref<Engine::GameObject> awardsPanel;
};

/// The duel's scene "MainScene": the sandbox battlefield with the user's spells, the
/// computer opponent with its build points on its half, the battle interface with the HUD,
/// exit popup, end-of-match screen and award panel, the battle music and the scene
/// controller that announces the game sets and starts the duel.
class MainScene {
public:
    static constexpr const char* kSceneName = "MainScene";
    static constexpr float kMatchSeconds = 180.0f;  // the duel clock's start
    static constexpr int kBotBuildPoints = 8;  // under the 10 of the building limit

    /// Registers every template the duel instantiates (idempotent).
    static void RegisterPrefabs();
    /// The scene builder (through the scene manager, from MainGameState).
    static void Build();
    /// The parts of the last build (all null before one).
    static const MainSceneParts& Parts();
};

}  // namespace Torvane::Content
