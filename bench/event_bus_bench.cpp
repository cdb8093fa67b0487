/*
 * Measures what one publish on the shared event bus costs as the number of subscribers grows, and
 * how many heap allocations it makes. Each benchmark clears the bus, subscribes its own set of
 * handlers, if it has any, and publishes the same gold event in the timed loop. Two variants
 * differ only in whether the delegates carry a lifetime token, and a third publishes to an empty
 * bus as the floor. Because the bus outlives each run, handlers must be cleared before the objects
 * they point to are destroyed.
 */
#include <benchmark/benchmark.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/user_gold_changed_event.h"
#include "engine/core/delegate.h"
#include "support/allocation_counter.h"

namespace {

using Torvane::Core::EventsBus::EventBusController;
using Torvane::Core::EventsBus::Events::UserGoldChangedEvent;
using Torvane::Engine::Delegate;

// Adding to a running total gives every handler call a small visible effect, so the loop times the
// dispatch and hardly any handler work.
struct GoldLabel {
    long long total = 0;
    void OnGoldChanged(const UserGoldChangedEvent& e) { total += e.CurrentUserGold; }
};

void BM_PublishToSubscribers(benchmark::State& state) {
    auto& controller = EventBusController::I();
    controller.Clear();
    // Sized once and never grown: the delegates keep the address of each element, and a
    // reallocation would leave them dangling.
    std::vector<GoldLabel> labels(static_cast<std::size_t>(state.range(0)));
    for (GoldLabel& label : labels)
        controller.Bus().Subscribe<UserGoldChangedEvent>(Delegate(&label, &GoldLabel::OnGoldChanged));
    const UserGoldChangedEvent event(5);
    controller.Bus().Publish(event);  // warm-up

    const long long before = static_cast<long long>(Torvane::Bench::HeapAllocations());
    for (auto _ : state) {
        EventBusController::I().Bus().Publish(event);
        benchmark::ClobberMemory();
    }
    const long long allocated = static_cast<long long>(Torvane::Bench::HeapAllocations()) - before;
    state.counters["allocs/publish"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    // Rate gives handler calls per second, and invert turns that into seconds per call. For
    // example, 1,000 publishes to 100 labels in 1 ms are 100,000 calls, or 1e-8 s (10 ns) each.
    state.counters["ns/handler"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetComplexityN(state.range(0));
    benchmark::DoNotOptimize(labels.data());
    controller.Clear();
}
BENCHMARK(BM_PublishToSubscribers)->Arg(1)->Arg(10)->Arg(100)->Complexity(benchmark::oN);

// The same handlers, each with a lifetime token, as components will subscribe.
void BM_PublishToSubscribersWithLifetimeTokens(benchmark::State& state) {
    auto& controller = EventBusController::I();
    controller.Clear();
    std::vector<GoldLabel> labels(static_cast<std::size_t>(state.range(0)));
    // One token is shared by all the delegates and held here until the function returns, so it is
    // alive for every publish.
    auto life = std::make_shared<int>(0);
    for (GoldLabel& label : labels)
        controller.Bus().Subscribe<UserGoldChangedEvent>(
            Delegate<void(const UserGoldChangedEvent&)>(&label, &GoldLabel::OnGoldChanged, life));
    const UserGoldChangedEvent event(5);
    const long long before = static_cast<long long>(Torvane::Bench::HeapAllocations());
    for (auto _ : state) {
        EventBusController::I().Bus().Publish(event);
        benchmark::ClobberMemory();
    }
    state.counters["allocs/publish"] = benchmark::Counter(
        static_cast<double>(static_cast<long long>(Torvane::Bench::HeapAllocations()) - before) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(labels.data());
    controller.Clear();
}
BENCHMARK(BM_PublishToSubscribersWithLifetimeTokens)->Arg(1)->Arg(10)->Arg(100);

void BM_PublishWithoutSubscribers(benchmark::State& state) {
    auto& controller = EventBusController::I();
    controller.Clear();
    const UserGoldChangedEvent event(5);
    for (auto _ : state) EventBusController::I().Bus().Publish(event);
}
BENCHMARK(BM_PublishWithoutSubscribers);

}  // namespace

BENCHMARK_MAIN();
