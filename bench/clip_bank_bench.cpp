#include <benchmark/benchmark.h>

#include <memory>

#include "audio/audio_name.h"
#include "content/looks/clip_bank.h"
#include "engine/audio/audio_clip.h"

namespace {

using Torvane::AudioName;
using Torvane::Content::ClipBank;

// One clip from scratch; the counter is the synthesis rate in samples of output per second.
void BM_SynthesiseClip(benchmark::State& state) {
    const auto name = static_cast<AudioName>(state.range(0));
    std::size_t samples = 0;
    for (auto _ : state) {
        std::shared_ptr<const Torvane::Engine::AudioClip> clip = ClipBank::Synthesise(name);
        samples = clip->samples();
        benchmark::DoNotOptimize(clip->data().data());
    }
    state.SetLabel(Torvane::ToString(name));
    state.counters["samples/s"] = benchmark::Counter(static_cast<double>(samples * state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthesiseClip)
    ->Arg(static_cast<int>(AudioName::MenuTheme3))    // the longest theme
    ->Arg(static_cast<int>(AudioName::BattleTheme2))  // saw lead, square bass, drums
    ->Arg(static_cast<int>(AudioName::TalantGenerated))
    ->Unit(benchmark::kMillisecond);

// What start-up pays when nothing is cached, on one thread.
void BM_SynthesiseEveryClip(benchmark::State& state) {
    for (auto _ : state)
        for (int value = 0; value < Torvane::kAudioNameCount; ++value)
            benchmark::DoNotOptimize(ClipBank::Synthesise(static_cast<AudioName>(value)).get());
}
BENCHMARK(BM_SynthesiseEveryClip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
