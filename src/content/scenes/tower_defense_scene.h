#pragma once

#include <string>
#include <vector>

#include "content/harness/battle_sandbox.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Torvane::Content {

class TowerDefenseController;
class TowerDefenseWaves;
struct DuelOptions;

/// One wave of the sample: `count` units of the asset `unit`, `spacing` seconds apart, the
/// first `start` seconds into the match.
struct TowerDefenseWave {
    const char* unit;
    int count;
    float start;
    float spacing;
};

/// What TowerDefenseScene::Build made, for the autoplayer and tests.
struct TowerDefenseParts {
    BattleSandboxScene sandbox;
    Engine::Ref<TowerDefenseController> controller;
    Engine::Ref<TowerDefenseWaves> waves;
    Engine::Ref<Engine::GameObject> battleInterface;
};

/// "TowerDefense", the small tower-defence sample: the sandbox battlefield without an enemy
/// castle, the build bar holding the TowerDefenseBuildings set (the Hammer, the mage tower
/// and the rocket workshop), and waves of Immortals units coming down the field from its far
/// end to the user's castle. Towers are paid from the start gold, the towers' income and the
/// bounty for every unit killed. The last wave destroyed wins; the castle's fall loses.
class TowerDefenseScene {
public:
    static constexpr const char* kSceneName = "TowerDefense";
    static constexpr const char* kBuildingSet = "TowerDefenseBuildings";

    /// The shipped waves, in order.
    static const std::vector<TowerDefenseWave>& Waves();
    /// Prepares the sets as the duel's launcher does and enters TowerDefenseState: `options`
    /// as for a duel (race, autoplay, report, quitting), which the scene reads.
    static void Launch(DuelOptions options);
    /// The scene builder (through the scene manager, from TowerDefenseState).
    static void Build();
    static const TowerDefenseParts& Parts();
};

}  // namespace Torvane::Content
