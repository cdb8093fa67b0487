#pragma once

#include <cstddef>

#include <benchmark/benchmark.h>

#include "support/allocation_counter.h"

namespace Torvane::Bench {

/// Runs `frame` once per benchmark iteration and reports the heap allocations the frames
/// made, per frame, as the counter "allocs_per_frame".
template <class Frame>
void MeasureFrames(benchmark::State& state, Frame&& frame) {
    const std::size_t before = HeapAllocations();
    for (auto _ : state) frame();
    const std::size_t allocations = HeapAllocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

}  // namespace Torvane::Bench
