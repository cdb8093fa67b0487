#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include <CLI/CLI.hpp>

#include "analytics/analytics_log.h"
#include "content/scenes.h"
#include "data/asset_check.h"
#include "data/document_check.h"
#include "match/game_assets.h"
#include "match/match_services.h"
#include "progression/progression_services.h"
#include "engine/application.h"
#include "engine/audio_device.h"
#include "engine/clock.h"
#include "engine/debug.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/scene_registry.h"
#include "engine/time.h"

using namespace Torvane;

namespace {

struct Options {
    bool headless = false;
    long frames = -1;
    double dt = 1.0 / 60.0;
    std::int64_t seed = -1;
    std::string dataDir;
    std::string scene;
    bool checkData = false;
};

volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) { interrupted = 1; }

// The shipped documents: beside the executable's install, or the source tree it was built from.
std::filesystem::path FindResources() {
    if (const char* dir = std::getenv("TORVANE_RESOURCES_DIR")) return dir;
    return std::filesystem::path(TORVANE_SOURCE_DIR) / "resources";
}

std::filesystem::path FindAssets() {
    if (const char* dir = std::getenv("TORVANE_ASSETS_DIR")) return dir;
    return std::filesystem::path(TORVANE_SOURCE_DIR) / "assets";
}

// Loads every shipped document, prints what was checked and each fault; 1 on any fault.
int CheckData() {
    Data::DocumentCheckResult documents = Data::CheckDocuments();
    for (const std::string& line : documents.summary) std::cout << "checked: " << line << "\n";
    for (const Data::DocumentFault& fault : documents.faults) std::cout << "fault: " << fault.ToString() << "\n";
    Data::AssetCheckOptions options;
    options.assetsRoot = FindAssets();
    options.registerKinds = RegisterGameAssetKinds;
    Data::AssetCheckResult assets = Data::CheckAssets(options);
    for (const std::string& line : assets.summary) std::cout << "checked: " << line << "\n";
    for (const Engine::AssetFault& fault : assets.faults) std::cout << "fault: " << fault.ToString() << "\n";
    const std::size_t faults = documents.faults.size() + assets.faults.size();
    std::cout << (faults == 0 ? "data: no faults\n" : "data: " + std::to_string(faults) + " faults\n");
    return faults == 0 ? 0 : 1;
}

int Run(const Options& options) {
    using namespace Engine;
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    Resources::SetRoot(FindResources().string());
    if (options.checkData) return CheckData();

    std::uint64_t seed = options.seed >= 0 ? static_cast<std::uint64_t>(options.seed) : std::random_device{}();
    Random::InitState(static_cast<int>(seed & 0x7fffffff));

    if (!options.headless) Debug::Log("windowed play is not part of this build yet; running headless");
    Clock::SetMode(ClockMode::Stepped);

    InstallAnalytics();
    GameAssets::Load(FindAssets());
    Services::InstallProgressionServices();
    InstallMatchServices();
    Content::RegisterScenes();
    const std::string first = options.scene.empty() ? "Launch" : options.scene;
    if (SceneRegistry::IndexOf(first) < 0) {
        std::string known;
        for (int i = 0; i < SceneRegistry::sceneCount(); ++i) known += (i ? ", " : "") + SceneRegistry::NameOf(i);
        std::cerr << "torvane: unknown scene \"" << first << "\"; known scenes: " << known << "\n";
        return 2;
    }
    Debug::Log("torvane {}: data in {}, seed {}", Application::version(), Application::persistentDataPath(), seed);
    SceneManager::LoadSceneAsync(first);

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    const float dt = static_cast<float>(options.dt);
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (interrupted) Application::Quit();
        if (Application::IsQuitRequested()) break;
        Engine::Engine::Frame(dt);
    }
    Application::NotifyQuit();
    AudioDevice::SetCurrent(nullptr);  // headless runs play through the silent device
    Debug::Log("torvane: stopped after {} frames", Time::frameCount());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Torvane: a real-time strategy game of castles, buildings and marching units."};
    Options options;
    app.set_version_flag("--version", "torvane " + Torvane::Engine::Application::version());
    app.add_flag("--headless", options.headless, "Run without a window, with silent audio and a fixed frame step");
    app.add_option("--frames", options.frames, "Run this many frames, then quit cleanly")->check(CLI::NonNegativeNumber);
    app.add_option("--dt", options.dt, "Seconds per frame of a headless run")
        ->check(CLI::Range(1e-4, 1.0))
        ->capture_default_str();
    app.add_option("--seed", options.seed, "Seed of the game's random numbers")->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", options.dataDir, "Folder of the player's data (default $XDG_DATA_HOME/torvane)");
    app.add_option("--scene", options.scene, "Load this scene directly instead of the launcher");
    app.add_flag("--check-data", options.checkData, "Check every shipped document and asset, print the faults, exit");
    CLI11_PARSE(app, argc, argv);
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << "torvane: " << e.what() << "\n";
        return 1;
    }
}
