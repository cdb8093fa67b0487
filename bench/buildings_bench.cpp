// Frames of a battlefield full of standing buildings between two units: the producers count
// down and the health bars turn to the camera. A steady frame must not touch the heap.
#include <vector>

#include <benchmark/benchmark.h>

#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "buildings/building_health_bar.h"
#include "buildings/building_income.h"
#include "buildings/building_stats.h"
#include "buildings/damageable_building.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/pool.h"
#include "data/base_building_config.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/world.h"
#include "support/frame_allocations.h"
#include "buildings/unit_spawn.h"

namespace {

using namespace Torvane;

// Builds a building by hand, without a prefab. The parts refer to one another through raw
// pointers, which works because they sit on one object or its children. The config is passed on by
// reference, so the caller should keep it alive as long as the building.
Building& MakeBuilding(const Config::BaseBuildingConfig& config, Engine::Vector3 position) {
    Engine::GameObject& root = Engine::World::CreateGameObject("Building");
    root.transform().SetPosition(position);
    auto& col = root.AddComponent<Engine::BoxCollider>();
    auto& stats = root.AddComponent<BuildingStats>();
    auto& building = root.AddComponent<Building>();
    auto& behavior = root.AddComponent<BuildingBehavior>();
    auto& damageable = root.AddComponent<DamageableBuilding>();
    root.AddComponent<BuildingIncome>().building = &building;
    root.AddComponent<UnitSpawn>().building = &building;
    damageable.stats = &stats;
    damageable.building = &building;
    behavior.col = &col;
    behavior.building = &building;

    Engine::GameObject& spawn = Engine::World::CreateGameObject("SpawnPoint");
    spawn.transform().SetParent(&root.transform(), false);
    Engine::GameObject& barObject = Engine::World::CreateGameObject("HealthBar");
    barObject.transform().SetParent(&root.transform(), false);
    barObject.AddComponent<Engine::RectTransform>();
    auto& canvas = barObject.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::WorldSpace;
    auto& bar = barObject.AddComponent<BuildingHealthBar>();
    bar.canvas = &canvas;
    // The image sits on the same object as the canvas and the bar.
    bar.progressBar = &barObject.AddComponent<Engine::Image>();

    // The references are all set before Init, and Init comes before Place, so the building is
    // placed only once it is wired and configured.
    building.spawnPoint = &spawn.transform();
    building.behavior = &behavior;
    building.stats = &stats;
    building.healthBar = &bar;
    building.col = &col;
    building.Init(config);
    // The side follows the sign of x. In the bench's grid, columns 0 to 15 run from -48 to -3 and
    // go to Team1, and column 16 starts Team2 at x = 0. The smallest size, 16 buildings, is
    // therefore all Team1.
    behavior.Place(position.x < 0 ? Team::Team1 : Team::Team2);
    return building;
}

// Objects, pool and bus are emptied first, so a size starts without leftovers from the previous
// one. The config is a local declared before the buildings and is released only after the closing
// reset has run.
void BM_StandingBuildingsFrame(benchmark::State& state) {
    Engine::Debug::SetEcho(false);
    Engine::Engine::Reset();
    Core::Pool::I().Clear();
    Core::EventsBus::EventBusController::I().Clear();

    Config::BaseBuildingConfig config;
    config.levelUpgradesTree.Config.MaxHp = 500;
    config.levelUpgradesTree.Config.Delay = 100000;  // the next unit never falls due here
    // The health bars need a camera to turn to, and it must exist before the first frame runs.
    Engine::GameObject& eye = Engine::World::CreateGameObject("Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0, 30, -30});
    eye.AddComponent<Engine::Camera>();

    const int count = static_cast<int>(state.range(0));
    std::vector<Building*> buildings;
    // Rows hold 32 buildings, 3 apart. Building 33 is column 1 of row 1: x = 3 - 48 = -45, z = 3.
    for (int i = 0; i < count; ++i)
        buildings.push_back(&MakeBuilding(config, {static_cast<float>(i % 32) * 3.0f - 48.0f, 0,
                                                   static_cast<float>(i / 32) * 3.0f}));
    for (int i = 0; i < 30; ++i) Engine::Engine::Frame(1.0f / 60.0f);  // starts, first units, warm-up

    // The lambda captures nothing, since the engine steps the whole world by itself.
    Bench::MeasureFrames(state, [] { Engine::Engine::Frame(1.0f / 60.0f); });
    state.SetComplexityN(count);
    // The engine goes before the event bus, so the buildings are torn down while the bus still has
    // its state.
    Engine::Engine::Reset();
    Core::EventsBus::EventBusController::I().Clear();
}

// Sizes are 16, 64, 256 and 1024 buildings, fitted to a line.
BENCHMARK(BM_StandingBuildingsFrame)->RangeMultiplier(4)->Range(16, 1024)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
