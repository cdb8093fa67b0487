#pragma once

#include "content/battle_parts.h"
#include "content/battle_sandbox.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "match/main_game_controller.h"

#include <vector>

namespace Torvane {
class GameAIController;
struct SpellAsset;
}

namespace Torvane::UI {
class AwardsPanel;
}

namespace Torvane::Content {

/// What MainScene::Build made, for the autoplayer, the report and tests.
struct MainSceneParts : BattleParts {
    Engine::Ref<Core::MainGameController> gameController;
    Engine::Ref<GameAIController> opponent;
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

    // The pieces the campaign levels share with the duel.
    /// The battle interface and the HUD (the clock when `duelHud`, else the waves label) under
    /// one root, then the user's spells and their caster.
    static void AddSpells(BattleSandboxScene& scene, BattleParts& parts, bool duelHud);
    /// The award panel, its buildings named by their display name and units with their icons.
    static UI::AwardsPanel* AddAwardsPanel(BattleParts& parts);
    /// The shipped spell assets, in the panel's order.
    static std::vector<SpellAsset> SpellAssets();
};

}  // namespace Torvane::Content
