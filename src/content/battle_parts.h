#pragma once

#include "content/battle_sandbox.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace Torvane {
class WavesController;
}

namespace Torvane::Core {
class GameController;
}

namespace Torvane::Content {

/// What a battle scene (the duel or a campaign level) made, for the autoplayer, the match
/// report and tests. The sandbox's pointers hold only while the scene stands; the handles
/// tell when their objects are gone.
struct BattleParts {
    BattleSandboxScene sandbox;
    Engine::Ref<Core::GameController> match;
    Engine::Ref<Engine::GameObject> battleInterface;  // the battle interface's root, the HUD inside
    Engine::Ref<Engine::GameObject> hud;              // spell panel, pause and quit, clock or waves label
    Engine::Ref<Engine::GameObject> endScreen;        // its canvas hidden until after the awards
    Engine::Ref<Engine::GameObject> awardsPanel;
    Engine::Ref<WavesController> waves;  // campaign levels only
    int level = 0;                       // the campaign level; 0 in the duel
};

/// The parts of the battle scene built last; empty before one.
const BattleParts& CurrentBattle();
/// Called by a battle scene's builder with its parts (which live in a static of its own).
void SetCurrentBattle(const BattleParts* parts);

}  // namespace Torvane::Content
