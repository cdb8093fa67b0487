// Frame loop cost: behaviours with an empty Update, routines waiting on WaitForSeconds,
// and heap allocations per steady-state frame (goal: none).
#include <chrono>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "support/allocation_counter.h"

namespace {

using namespace Torvane::Engine;

constexpr float kDt = 1.0f / 60.0f;

class EmptyUpdate : public Behaviour {
public:
    void Update() override {}
};

class Waiter : public Behaviour {
public:
    Routine WaitForever(float seconds) {
        for (;;) co_await WaitForSeconds(seconds);
    }
};

// Runs frames in the timed loop and reports nanoseconds per item and allocations per frame.
void RunFrames(benchmark::State& state, double items, const char* perItem) {
    for (int i = 0; i < 120; ++i) Engine::Frame(kDt);  // past Start and the first round of waits
    // Counted over plain frames, outside the benchmark's own bookkeeping.
    constexpr int kCountedFrames = 600;
    std::size_t allocationsBefore = Torvane::Bench::HeapAllocations();
    for (int i = 0; i < kCountedFrames; ++i) Engine::Frame(kDt);
    std::size_t allocations = Torvane::Bench::HeapAllocations() - allocationsBefore;

    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) Engine::Frame(kDt);
    auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    double frames = static_cast<double>(state.iterations());
    state.counters[perItem] = elapsed / (frames * items);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kCountedFrames;
    Engine::Reset();
}

void BM_EmptyUpdates(benchmark::State& state) {
    Engine::Reset();
    const auto count = state.range(0);
    for (int64_t i = 0; i < count; ++i) World::CreateGameObject("Unit").AddComponent<EmptyUpdate>();
    RunFrames(state, static_cast<double>(count), "ns_per_behaviour");
}
BENCHMARK(BM_EmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WaitingRoutines(benchmark::State& state) {
    Engine::Reset();
    const auto count = state.range(0);
    // One owner per 100 routines; owners are disabled so only routines cost time.
    Waiter* owner = nullptr;
    for (int64_t i = 0; i < count; ++i) {
        if (i % 100 == 0) {
            owner = &World::CreateGameObject("Owner").AddComponent<Waiter>();
            owner->SetEnabled(false);
        }
        // Staggered waits so that some routines resume in most frames.
        owner->StartCoroutine(owner->WaitForever(0.25f + 0.05f * static_cast<float>(i % 16)));
    }
    RunFrames(state, static_cast<double>(count), "ns_per_routine");
}
BENCHMARK(BM_WaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BehavioursAndRoutines(benchmark::State& state) {
    Engine::Reset();
    const auto count = state.range(0);
    for (int64_t i = 0; i < count; ++i) {
        GameObject& go = World::CreateGameObject("Unit");
        go.AddComponent<EmptyUpdate>();
        auto& waiter = go.AddComponent<Waiter>();
        waiter.StartCoroutine(waiter.WaitForever(0.25f + 0.05f * static_cast<float>(i % 16)));
    }
    RunFrames(state, static_cast<double>(count), "ns_per_unit");
}
BENCHMARK(BM_BehavioursAndRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
