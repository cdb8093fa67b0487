// Whole headless autoplay duels through the executable, ten seeds: how many simulated
// seconds each wall second runs (the match's own clock, from the report), median and worst.
// The goal is at least 300x real time at the default frame step.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kSeeds = 10;

// torvane beside the bench folder of the same build.
std::filesystem::path TorvaneBinary() {
    if (const char* path = std::getenv("TORVANE_BINARY"); path && *path) return path;
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "torvane";
}

// Simulated seconds per wall second of one duel; 0 when it did not finish with a report.
double DuelSpeed(int seed, const std::filesystem::path& folder) {
    const std::filesystem::path data = folder / ("seed" + std::to_string(seed));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::filesystem::path report = data / "report.json";
    const std::string command = TorvaneBinary().string() + " --headless --start duel --autoplay --seed " +
                                std::to_string(seed) + " --report " + report.string() + " --data-dir " +
                                data.string() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return 0.0;
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json r = nlohmann::json::parse(text.str(), nullptr, false);
    if (!r.is_object()) return 0.0;
    const double wall = std::max(r.value("wallSeconds", 0.0), 1e-3);
    return r.value("simulatedSeconds", 0.0) / wall;
}

void DuelAutoplay(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("torvane-duel-bench-" + std::to_string(::getpid()));
    std::vector<double> speeds;
    for (auto _ : state) {
        speeds.clear();
        for (int seed = 1; seed <= kSeeds; ++seed) speeds.push_back(DuelSpeed(seed, folder));
    }
    std::filesystem::remove_all(folder);
    std::sort(speeds.begin(), speeds.end());
    state.counters["median_x_realtime"] = (speeds[kSeeds / 2 - 1] + speeds[kSeeds / 2]) / 2.0;
    state.counters["worst_x_realtime"] = speeds.front();
    state.counters["best_x_realtime"] = speeds.back();
    if (speeds.front() <= 0.0) state.SkipWithError("a duel did not finish with a report");
}

BENCHMARK(DuelAutoplay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
