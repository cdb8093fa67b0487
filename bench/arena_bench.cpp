// Cost of one whole simulation frame of the arena (units, skills, projectiles, effects, the
// registry's queries and the navigation crowd) once the two armies have met, and the heap
// allocations per frame after warm-up.
#include <cstdlib>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "content/harness/arena_controller.h"
#include "content/harness/arena_scene.h"
#include "content/scenes/scenes.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/pool.h"
#include "core/state/app_state_controller.h"
#include "core/state/state_services.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/storage/resources.h"
#include "engine/core/scene_manager.h"
#include "match/game_context.h"
#include "match/game_controller.h"
#include "progression/warleaders_config_loader.h"
#include "support/allocation_counter.h"

namespace {

using namespace Torvane;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMeasuredFrames = 240;  // the same four seconds of battle for every size
// Ten seconds of battle at 60 frames a second.
constexpr int kWarmUpFrames = 600;

// The environment variable wins only when it is set and not empty. Otherwise the folder is the
// "resources" sibling of the shipped assets folder.
std::filesystem::path ResourcesRoot() {
    if (const char* dir = std::getenv("TORVANE_RESOURCES_DIR"); dir && *dir) return dir;
    return Warleaders::WarleadersConfigLoader::AssetsRoot().parent_path() / "resources";
}

// Runs before each launch and after each full measurement, so no size inherits objects, pooled
// instances, listeners or services from the one before. The fixed seed and the stepped clock give
// the sizes the same starting conditions.
void FreshGame() {
    Engine::Engine::Reset();
    Core::Pool::I().Clear();
    Core::EventsBus::EventBusController::I().Clear();
    Core::State::AppStateController::ResetInstance();
    GameContext::ResetInstance();
    Core::State::StateServices::Reset();
    Engine::Clock::SetMode(Engine::ClockMode::Stepped);
    Engine::Random::InitState(7);
}

// Gives null when there is no current controller or it is of another kind, so callers must check
// before use.
Content::ArenaController* Controller() {
    return dynamic_cast<Content::ArenaController*>(Core::GameController::Current());
}

void ArenaFrame(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    Engine::Debug::SetEcho(false);
    // The data is loaded once per process and the result is kept. A failure is kept too, so every
    // later size is skipped without another attempt.
    static const bool prepared = [] {
        Engine::Resources::SetRoot(ResourcesRoot().string());
        return Content::PrepareGameData(Warleaders::WarleadersConfigLoader::AssetsRoot());
    }();
    if (!prepared) {
        state.SkipWithError("the shipped assets did not load");
        return;
    }
    FreshGame();
    Content::ArenaOptions options;
    // The benchmark argument counts both armies: 250 means 125 units a side.
    options.unitsPerSide = total / 2;
    if (!Content::ArenaScene::Launch(options)) {
        state.SkipWithError("the arena could not be launched");
        return;
    }
    // The launched scene needs its loading frames to pass before its controller can be looked up.
    for (int i = 0; i < Engine::SceneManager::kLoadFrames + 2; ++i) Engine::Engine::Frame(kDt);
    Content::ArenaController* arena = Controller();
    if (!arena) {
        state.SkipWithError("the arena scene has no controller");
        return;
    }
    // March until the first blood, then ten seconds more: both fronts are fighting, the pools
    // hold what the fight needs and every unit's buffers have reached their size.
    int marching = 0;
    // The march stops at the first kill, at the end of the battle, or after 3600 frames, which is
    // one simulated minute, so armies that never meet cannot hang the bench.
    while (arena->Report().killed == 0 && !arena->Finished() && marching < 3600) {
        Engine::Engine::Frame(kDt);
        ++marching;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) Engine::Engine::Frame(kDt);
    // Taken after the warm-up, so the survivors reported as alive at the start are those present
    // when timing begins.
    const Content::ArenaReport before = arena->Report();
    if (before.finished) {
        state.SkipWithError("the battle was over before the measured frames");
        return;
    }

    const std::size_t allocationsBefore = Bench::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        Engine::Engine::Frame(kDt);
        ++frames;
    }
    const std::size_t allocations = Bench::HeapAllocations() - allocationsBefore;
    const Content::ArenaReport after = arena->Report();

    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["alive_at_start"] = before.survivorsTeam1 + before.survivorsTeam2;
    state.counters["alive_at_end"] = after.survivorsTeam1 + after.survivorsTeam2;
    state.counters["march_frames"] = marching;
    state.SetComplexityN(total);
    // The final report has been copied by now. The arena pointer must not be used after this call.
    FreshGame();
}

// The iteration count is fixed because the battle changes as it runs: if the library chose it,
// each size would time a different stretch of the fight. Complexity without an argument lets the
// library pick the best fitting curve.
BENCHMARK(ArenaFrame)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
