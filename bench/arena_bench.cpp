// Cost of one whole simulation frame of the arena (units, skills, projectiles, effects, the
// registry's queries and the navigation crowd) in three windows of one battle, and the heap
// allocations per frame in each:
//   ArenaMarch   - one second of the march with every unit alive, after a second of warm-up
//                  from the spawn (paths planned, the crowd settled);
//   ArenaContact - the first second from the first blow landed (every unit still alive);
//   ArenaFight   - the ten seconds of fighting that follow.
// The windows of one size are measured on one battle, in that order; a window run on its own
// (--benchmark_filter) plays the battle up to its start first. Nothing is drawn, as in a
// headless run.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/harness/arena_controller.h"
#include "content/harness/arena_scene.h"
#include "content/scenes/scenes.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/pool.h"
#include "core/state/app_state_controller.h"
#include "core/state/state_services.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/storage/resources.h"
#include "match/game_context.h"
#include "match/game_controller.h"
#include "progression/warleaders_config_loader.h"
#include "support/allocation_counter.h"
#include "units/i_damageable.h"
#include "units/unit.h"

namespace {

using namespace Torvane;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMarchWarmUpFrames = 60;
constexpr int kMarchFrames = 60;
constexpr int kContactFrames = 60;
constexpr int kFightFrames = 600;
constexpr int kMostMarchFrames = 3600;

enum class Window { March = 0, Contact = 1, Fight = 2 };

std::filesystem::path ResourcesRoot() {
    if (const char* dir = std::getenv("TORVANE_RESOURCES_DIR"); dir && *dir) return dir;
    return Warleaders::WarleadersConfigLoader::AssetsRoot().parent_path() / "resources";
}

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

Content::ArenaController* Controller() {
    return dynamic_cast<Content::ArenaController*>(Core::GameController::Current());
}

// One battle, shared by the windows of one size; `next` is the first window not yet passed.
struct Battle {
    int total = 0;
    Window next = Window::March;
    Content::ArenaController* arena = nullptr;
    std::vector<float> spawnHp;  // per unit, to see the first blow land
    int marchFrames = 0;         // frames from the spawn to the first blow

    bool Hurt() const {
        const auto& units = arena->Units();
        for (std::size_t i = 0; i < units.size() && i < spawnHp.size(); ++i) {
            const Unit* unit = units[i].Get();
            const IDamageable* body = unit ? unit->DamageBehaviour() : nullptr;
            if (!unit || !unit->Alive() || (body && body->HP() < spawnHp[i])) return true;
        }
        return false;
    }
};

Battle battle;

// Starts a fresh battle of `total` units; an error text, or empty.
std::string Launch(int total) {
    FreshGame();
    battle = Battle{};
    Content::ArenaOptions options;
    options.unitsPerSide = total / 2;
    if (!Content::ArenaScene::Launch(options)) return "the arena could not be launched";
    for (int i = 0; i < Engine::SceneManager::kLoadFrames + 2; ++i) Engine::Engine::Frame(kDt);
    battle.arena = Controller();
    if (!battle.arena) return "the arena scene has no controller";
    battle.total = total;
    for (const Engine::Ref<Unit>& ref : battle.arena->Units()) {
        const Unit* unit = ref.Get();
        const IDamageable* body = unit ? unit->DamageBehaviour() : nullptr;
        battle.spawnHp.push_back(body ? body->HP() : 0.0f);
    }
    return {};
}

// Plays the battle up to the start of `window`; an error text, or empty.
std::string PlayTo(int total, Window window) {
    if (battle.total != total || !battle.arena || static_cast<int>(battle.next) > static_cast<int>(window)) {
        if (std::string error = Launch(total); !error.empty()) return error;
        for (int i = 0; i < kMarchWarmUpFrames; ++i) Engine::Engine::Frame(kDt);
        battle.marchFrames = kMarchWarmUpFrames;
        if (battle.Hurt()) return "the armies met during the march's warm-up";
    }
    if (window == Window::March) return {};
    if (battle.next <= Window::Contact) {
        while (!battle.Hurt() && battle.marchFrames < kMostMarchFrames) {
            Engine::Engine::Frame(kDt);
            ++battle.marchFrames;
        }
        if (!battle.Hurt()) return "the armies never met";
    }
    if (window == Window::Fight && battle.next <= Window::Contact)
        for (int i = 0; i < kContactFrames; ++i) Engine::Engine::Frame(kDt);
    return {};
}

void Measure(benchmark::State& state, Window window) {
    const int total = static_cast<int>(state.range(0));
    Engine::Debug::SetEcho(false);
    static const bool prepared = [] {
        Engine::Resources::SetRoot(ResourcesRoot().string());
        Engine::Camera::SetViewsDrawn(false);  // as in a headless run
        return Content::PrepareGameData(Warleaders::WarleadersConfigLoader::AssetsRoot());
    }();
    if (!prepared) {
        state.SkipWithError("the shipped assets did not load");
        return;
    }
    if (std::string error = PlayTo(total, window); !error.empty()) {
        battle = Battle{};
        state.SkipWithError(error.c_str());
        return;
    }
    const Content::ArenaReport before = battle.arena->Report();
    const std::size_t allocationsBefore = Bench::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        Engine::Engine::Frame(kDt);
        ++frames;
    }
    const std::size_t allocations = Bench::HeapAllocations() - allocationsBefore;
    const Content::ArenaReport after = battle.arena->Report();
    battle.next = static_cast<Window>(static_cast<int>(window) + 1);
    if (window == Window::March) battle.marchFrames += static_cast<int>(frames);
    if (window == Window::March && battle.Hurt()) state.SkipWithError("the armies met during the march window");

    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["alive_at_start"] = before.survivorsTeam1 + before.survivorsTeam2;
    state.counters["alive_at_end"] = after.survivorsTeam1 + after.survivorsTeam2;
    state.counters["march_frames"] = battle.marchFrames;
    if (after.finished) state.SkipWithError("the battle ended inside the window");
}

void Register(const char* name, Window window, int frames, const std::vector<int>& sizes) {
    for (int total : sizes)
        benchmark::RegisterBenchmark(name, [window](benchmark::State& state) { Measure(state, window); })
            ->Arg(total)
            ->Iterations(frames)
            ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    // The windows of a size follow each other so that they share one battle.
    for (int total : {500, 1000, 2000}) {
        Register("ArenaMarch", Window::March, kMarchFrames, {total});
        Register("ArenaContact", Window::Contact, kContactFrames, {total});
        Register("ArenaFight", Window::Fight, kFightFrames, {total});
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreshGame();
    return 0;
}
