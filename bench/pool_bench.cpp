// Pooled spawn/put-back cycles: after warm-up a cycle must not touch the heap.
#include <vector>

#include <benchmark/benchmark.h>

#include "core/pool.h"
#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "support/allocation_counter.h"

namespace {

using namespace Torvane;

struct PooledUnit : Engine::Behaviour {
    int hits = 0;
    void Init() { hits = 0; }
};

// Takes `batch` units out of the pool (creating only what is missing), activates them,
// then deactivates them and puts them back, as a wave of spawns and deaths would.
void Cycle(int batch, std::vector<PooledUnit*>& live) {
    live.clear();
    for (int i = 0; i < batch; ++i) {
        PooledUnit* unit = Core::Pool::I().Get<PooledUnit>();
        if (!unit) unit = &Engine::World::CreateGameObject("unit").AddComponent<PooledUnit>();
        unit->gameObject().SetActive(true);
        unit->Init();
        live.push_back(unit);
    }
    for (PooledUnit* unit : live) {
        unit->gameObject().SetActive(false);
        Core::Pool::I().Put(unit);
    }
}

void BM_PoolSpawnAndPutBack(benchmark::State& state) {
    Engine::Debug::SetEcho(false);
    Engine::Engine::Reset();
    Core::Pool::I().Clear();
    const int batch = static_cast<int>(state.range(0));
    std::vector<PooledUnit*> live;
    live.reserve(static_cast<std::size_t>(batch));
    for (int i = 0; i < 3; ++i) Cycle(batch, live);  // warm-up: creates the units and grows the queue

    const std::size_t before = Bench::HeapAllocations();
    for (auto _ : state) {
        Cycle(batch, live);
        Engine::Engine::Frame(1.0f / 60.0f);
    }
    const std::size_t allocations = Bench::HeapAllocations() - before;
    state.counters["allocs_per_cycle"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["ns_per_unit"] = benchmark::Counter(static_cast<double>(state.iterations()) * batch,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Engine::Reset();
    Core::Pool::I().Clear();
}
BENCHMARK(BM_PoolSpawnAndPutBack)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
