// Cost of one frame of crowd navigation: agents walking across the battlefield and back
// around 30 carved obstacles. Counts heap allocations per frame as well, and how much the
// walkers turn per frame: a check that cheaper avoidance does not make them jitter.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "support/allocation_counter.h"

namespace {

using namespace Torvane::Engine;

constexpr float kHalfLength = 60.0f;
constexpr float kHalfWidth = 30.0f;

void BuildBattlefield() {
    NavMeshBuildSettings s;
    s.min = {-kHalfLength, 0.0f, -kHalfWidth};
    s.max = {kHalfLength, 0.0f, kHalfWidth};
    NavigationWorld::Instance().Build(s);
    // 30 buildings in a staggered grid between the two castles.
    for (int i = 0; i < 30; ++i) {
        const float x = -35.0f + (i % 6) * 14.0f;
        const float z = -22.0f + (i / 6) * 11.0f + ((i % 2) ? 4.0f : 0.0f);
        NavigationWorld::Instance().AddObstacle({x, 0.0f, z}, 1.5f, 3.0f, "building");
    }
    NavigationWorld::Instance().FlushObstacles();
}

void CrowdFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Debug::SetEcho(false);
    Engine::Reset();
    Random::InitState(7);
    BuildBattlefield();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        GameObject& go = World::CreateGameObject("unit");
        const bool west = i % 2 == 0;
        go.transform().SetPosition({west ? -55.0f : 55.0f, 0.0f, Random::Range(-28.0f, 28.0f)});
        NavMeshAgent& a = go.AddComponent<NavMeshAgent>();
        a.SetDestination({west ? 55.0f : -55.0f, 0.0f, Random::Range(-28.0f, 28.0f)});
        agents.push_back(&a);
    }
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 120; ++i) Engine::Frame(dt);  // paths planned, crowd under way
    std::vector<Vector3> lastVelocity(agents.size());
    double turned = 0.0;  // degrees between the frames' headings of walkers under way
    long turns = 0;
    long frames = 0;
    const long before = static_cast<long>(Torvane::Bench::HeapAllocations());
    for (auto _ : state) {
        Engine::Frame(dt);
        ++frames;
        state.PauseTiming();
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const Vector3 v = agents[i]->velocity(), was = lastVelocity[i];
            lastVelocity[i] = v;
            const float speeds = std::sqrt((v.x * v.x + v.z * v.z) * (was.x * was.x + was.z * was.z));
            if (speeds < 1.0f) continue;  // both frames at 1 m/s or more
            const float cosine = std::fmax(-1.0f, std::fmin(1.0f, (v.x * was.x + v.z * was.z) / speeds));
            turned += std::acos(cosine) * 180.0 / 3.14159265358979;
            ++turns;
        }
        state.ResumeTiming();
        // Arrivals turn round, as units heading for the other castle would.
        if (frames % 60 == 0)
            for (NavMeshAgent* a : agents)
                if (a->remainingDistance() < 2.0f) {
                    const Vector3 p = a->transform().position();
                    a->SetDestination({p.x < 0 ? 55.0f : -55.0f, 0.0f, Random::Range(-28.0f, 28.0f)});
                }
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(static_cast<long>(Torvane::Bench::HeapAllocations()) - before) /
                                                        static_cast<double>(frames));
    state.counters["turn_deg/frame"] = turns > 0 ? turned / static_cast<double>(turns) : 0.0;
    state.SetComplexityN(count);
    Engine::Reset();
}

BENCHMARK(CrowdFrame)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
