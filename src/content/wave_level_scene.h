#pragma once

#include "content/battle_parts.h"
#include "engine/ref.h"

namespace Torvane {
class PVEAIController;
class SpawnPoint;
}  // namespace Torvane

namespace Torvane::Core {
class WaveGameController;
}

namespace Torvane::Content {

/// What WaveLevelScene::Build made, for the autoplayer, the report and tests.
struct WaveLevelParts : BattleParts {
    Engine::Ref<Core::WaveGameController> gameController;
    Engine::Ref<PVEAIController> opponent;
    Engine::Ref<SpawnPoint> spawnPoint;
    Engine::Ref<Engine::GameObject> levelIdPopup;
};

/// A campaign level's scene "PVE<n>": the duel's battlefield with the user's spells, the
/// waves label and the countdown to the next wave, the spawn point in front of the enemy
/// castle, the computer side with its build points and the level's script, the wave match,
/// the end-of-match screen with the campaign's buttons, the award panel, the large level
/// number and the scene controller that starts the level.
class WaveLevelScene {
public:
    /// The spawn point stands this far in front of the enemy castle's centre.
    static constexpr float kSpawnInset = 6.0f;
    static constexpr int kSpawnScatter = 2;  // half-width of the spread around the point
    static constexpr float kLevelIdDelay = 0.5f;  // seconds before the level number shows

    /// The builder of level `level`'s scene (through the scene manager, from PVEState).
    static void Build(int level);
    /// Registers "PVE1" .. "PVE<kCampaignLevelCount>".
    static void RegisterScenes();
    /// The parts of the last build (all null before one).
    static const WaveLevelParts& Parts();
    /// Level scenes built so far in this run.
    static int BuildCount();
};

}  // namespace Torvane::Content
