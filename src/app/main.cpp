/*
 * Turns the command line into one run of the program and an exit code. main fills Options, and Run
 * either checks the shipped data and leaves, or seeds the random numbers, installs services and
 * scenes, picks the first scene and drives it through a window, a headless loop or the render
 * benchmark. Without a display the run turns headless, unless an option needs the window. Services
 * and scenes are registered before the first scene is looked up, and the teardown goes from world
 * to window to audio device. A signal sets one shared flag, which the headless loop and the
 * window's stop callback read.
 */
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "analytics/analytics_log.h"
#include "content/harness/arena_scene.h"
#include "content/harness/render_bench_scene.h"
#include "content/prefabs/battle_prefabs.h"
#include "content/scenes/duel_launcher.h"
#include "content/scenes/scenes.h"
#include "data/asset_check.h"
#include "data/document_check.h"
#include "match/game_assets.h"
#include "match/match_services.h"
#include "progression/progression_services.h"
#include "engine/core/application.h"
#include "engine/audio/audio_device.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/storage/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "frontend/render_system.h"
#include "frontend/sdl_window.h"
#include "frontend/windowed_game.h"

using namespace Torvane;

namespace {

// The defaults double as "not given" marks: negative frames mean no limit, a negative seed asks
// for a random one, a negative rating leaves the profile alone, and empty strings leave the choice
// to Run.
struct Options {
    bool headless = false;
    long frames = -1;
    double dt = 1.0 / 60.0;
    bool dtGiven = false;  // --dt on the command line: a windowed run steps by it too
    std::int64_t seed = -1;
    std::string dataDir;
    std::string scene;
    bool checkData = false;
    std::string window;  // "WxH"
    bool fullscreen = false;
    std::string screenshot;
    bool overlay = false;
    bool benchRender = false;
    int units = 100;  // per side, in the arena
    std::string start;  // "duel"
    std::string race = "Kingdom";
    std::string opponentRace;  // empty: the other race
    int rating = -1;           // below 0: the profile's own
    bool autoplay = false;
    std::string report;
};

// A signal handler may do very little, so it only sets this flag; the quit itself happens later,
// between frames, on the main thread.
volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) { interrupted = 1; }

// The shipped documents: beside the executable's install, or the source tree it was built from.
std::filesystem::path FindResources() {
    // The environment variable wins over the path compiled in from the source tree, so an
    // installed copy can point to its own documents.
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
    // The prefab names the assets use are checked against the registered templates.
    Content::RegisterBattlePrefabs();
    Data::AssetCheckOptions options;
    options.assetsRoot = FindAssets();
    options.registerKinds = RegisterGameAssetKinds;
    options.checkPrefabs = true;
    Data::AssetCheckResult assets = Data::CheckAssets(options);
    for (const std::string& line : assets.summary) std::cout << "checked: " << line << "\n";
    for (const Engine::AssetFault& fault : assets.faults) std::cout << "fault: " << fault.ToString() << "\n";
    // Both kinds of fault count towards the exit code, so a script can rely on it without reading
    // the output.
    const std::size_t faults = documents.faults.size() + assets.faults.size();
    std::cout << (faults == 0 ? "data: no faults\n" : "data: " + std::to_string(faults) + " faults\n");
    return faults == 0 ? 0 : 1;
}


// "1280x720" into width and height; false for anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    // There must be at least one character on each side of the first 'x', so "x720" and "1280x"
    // are refused here.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    try {
        std::size_t used = 0;
        width = std::stoi(text.substr(0, x), &used);
        // stoi stops quietly at the first character it cannot use. For "12a0x720" it reads 2 of
        // the 4 characters before the 'x', and this comparison turns that into a refusal.
        if (used != x) return false;
        height = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1) return false;
    } catch (const std::exception&) {
        // stoi throws when there is no number at all or when it does not fit an int; both count as
        // a bad size.
        return false;
    }
    return width >= 64 && height >= 64 && width <= 16384 && height <= 16384;
}

// Gives the engine the same step each frame, so game time does not follow the wall clock: 120
// frames at the default step are two seconds of play. A signal or a quit request is noticed before
// the next frame starts, and a limit of 0 runs no frame.
int RunHeadless(const Options& options) {
    using namespace Engine;
    Clock::SetMode(ClockMode::Stepped);
    const float dt = static_cast<float>(options.dt);
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (interrupted) Application::Quit();
        if (Application::IsQuitRequested()) break;
        Engine::Engine::Frame(dt);
    }
    return 0;
}

// Frame times with more and more of the game's own units standing on screen.
int BenchRender(Frontend::WindowedGame& game) {
    using Clock = std::chrono::steady_clock;
    constexpr int kWarmup = 30, kMeasured = 300;
    for (int units : {100, 500, 2000}) {
        Content::RenderBenchScene::SetUnitCount(units);
        Engine::AsyncOperation load = Engine::SceneManager::LoadSceneAsync(Content::RenderBenchScene::kSceneName);
        // The load is given frames until it reports that it is done; these frames are not
        // measured. A false from Frame, here or below, ends the benchmark with exit code 1.
        while (!load.isDone())
            if (!game.Frame(1.0f / 60.0f, true)) return 1;
        std::vector<double> ms;
        for (int i = 0; i < kWarmup + kMeasured; ++i) {
            const auto start = Clock::now();
            if (!game.Frame(1.0f / 60.0f, true)) return 1;
            // The first 30 frames are drawn but not recorded, which keeps one-time costs after the
            // load out of the figures. The game steps by a fixed 1/60 second while the steady
            // clock measures the real duration.
            if (i >= kWarmup) ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        std::sort(ms.begin(), ms.end());
        // These figures describe the last frame alone, unlike the median and p95, which cover all
        // 300 samples. Once sorted, those are the entries at index 150 and 285.
        const auto& stats = game.renderer().lastStats();
        std::cout << "render bench: " << units << " units (" << stats.renderers << " renderers, "
                  << stats.drawCalls << " draw calls, " << Engine::World::objectCount() << " objects): median "
                  << ms[ms.size() / 2] << " ms, p95 " << ms[ms.size() * 95 / 100] << " ms, render step "
                  << stats.renderMs << " ms" << std::endl;
    }
    return 0;
}

// Takes its own copy of the options because it may switch headless on when no window can be had.
// Returns 2 for options that cannot be used as given and 1 for failures to open or run what was
// asked for.
int Run(Options options) {
    using namespace Engine;
    // The data folder and the resource root are set before anything below loads a document or a
    // profile. The data check needs no more than these, so it leaves before seeding, display and
    // services.
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    Resources::SetRoot(FindResources().string());
    if (options.checkData) return CheckData();

    std::uint64_t seed = options.seed >= 0 ? static_cast<std::uint64_t>(options.seed) : std::random_device{}();
    // The mask keeps the low 31 bits so that the int is never negative. A seed of 2147483649
    // therefore plays the same as a seed of 1, although the log line below prints the full number.
    Random::InitState(static_cast<int>(seed & 0x7fffffff));

    Frontend::WindowedOptions windowed;
    // The size is parsed straight into the window options; with no --window they keep their own
    // defaults.
    if (!options.window.empty() &&
        !ParseWindowSize(options.window, windowed.window.width, windowed.window.height)) {
        std::cerr << "torvane: --window \"" << options.window << "\" is not WIDTHxHEIGHT (64 to 16384 each)\n";
        return 2;
    }
    // These two modes produce nothing useful without a picture, so they fail where an ordinary run
    // would go on headless.
    const bool needsWindow = !options.screenshot.empty() || options.benchRender;
    if (options.headless && needsWindow) {
        std::cerr << "torvane: --screenshot and --bench-render need a window; drop --headless\n";
        return 2;
    }
    if (!options.headless) {
        std::string why;
        if (!Frontend::SdlWindow::DisplayAvailable(why)) {
            if (needsWindow) {
                std::cerr << "torvane: " << why << "; cannot open the window\n";
                return 1;
            }
            Debug::Log("{}; running headless", why);
            options.headless = true;
        }
    }

    // Services, assets and prefabs are in place before the first scene is loaded, since objects
    // built by a scene may ask for them as they wake.
    InstallAnalytics();
    GameAssets::Load(FindAssets());
    Services::InstallProgressionServices();
    InstallMatchServices();
    Content::RegisterScenes();
    Content::RegisterBattlePrefabs();
    // Only the benchmark and --scene enter it; it is not one of the game's own scenes.
    SceneRegistry::Register(Content::RenderBenchScene::kSceneName, Content::RenderBenchScene::Build);
    // --start duel wins over --scene, and --scene wins over the benchmark scene; with none of them
    // the run begins at "Launch".
    std::string first = options.scene.empty() ? (options.benchRender ? Content::RenderBenchScene::kSceneName : "Launch")
                                              : options.scene;
    if (options.start == "duel") {
        // The duel as the main menu enters it, with the race already chosen.
        Content::DuelOptions duel;
        // The dereference depends on ParseRace accepting both names that the command line's
        // IsMember check lets through. A race added to that check must be known to ParseRace too.
        duel.race = *Content::DuelLauncher::ParseRace(options.race);
        if (!options.opponentRace.empty()) duel.opponentRace = Content::DuelLauncher::ParseRace(options.opponentRace);
        if (options.rating >= 0) duel.rating = options.rating;
        duel.autoplay = options.autoplay;
        duel.reportPath = options.report;
        // With a window the end screen stays up until the user closes it; a headless run has
        // nobody to do that.
        duel.quitWhenDone = options.autoplay && options.headless;
        Content::DuelLauncher::SetOptions(std::move(duel));
        first = Content::DuelLauncher::kSceneName;
    }
    // Looked up before the window is created, so a mistyped name ends with a list of the known
    // scenes and no window flashing up.
    if (SceneRegistry::IndexOf(first) < 0) {
        std::string known;
        for (int i = 0; i < SceneRegistry::sceneCount(); ++i) known += (i ? ", " : "") + SceneRegistry::NameOf(i);
        std::cerr << "torvane: unknown scene \"" << first << "\"; known scenes: " << known << "\n";
        return 2;
    }

    // From here on a null pointer means a headless run.
    std::unique_ptr<Frontend::WindowedGame> game;
    if (!options.headless) {
        windowed.window.fullscreen = options.fullscreen;
        // With vsync on, frame times would follow the display's refresh rate instead of the cost
        // of drawing.
        windowed.window.vsync = !options.benchRender;
        windowed.frames = options.frames;
        windowed.screenshot = options.screenshot;
        windowed.overlay = options.overlay;
        // A screenshot of a seed at frame N shows the same moment in every run only on a fixed step.
        if (options.dtGiven || !options.screenshot.empty()) windowed.fixedDt = static_cast<float>(options.dt);
        // Ctrl-C in the terminal closes the window like its close button.
        windowed.stopRequested = [] { return interrupted != 0; };
        // A display can be present and the window still fail to open, so this repeats the fallback
        // above for the later failure.
        try {
            game = std::make_unique<Frontend::WindowedGame>(windowed);
        } catch (const std::exception& e) {
            if (needsWindow) {
                std::cerr << "torvane: cannot open the window: " << e.what() << "\n";
                return 1;
            }
            Debug::LogError("cannot open the window ({}); running headless", e.what());
            options.headless = true;
        }
    }

    Debug::Log("torvane {}: data in {}, seed {}", Application::version(), Application::persistentDataPath(), seed);
    // Installed after the loading, so until here Ctrl-C ends the process at once in the default
    // way; afterwards it leads to an orderly stop.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    int status = 0;
    if (options.benchRender) {
        // The pointer cannot be null: the benchmark counts as needing a window, and each path
        // above that ends without one has returned. It loads its own scene, so the scene chosen in
        // `first` is not entered.
        status = BenchRender(*game);
    } else {
        if (first == Content::ArenaScene::kSceneName) {
            // The arena is entered through its state, which holds the registry its managers join.
            Content::ArenaOptions arena;
            arena.unitsPerSide = options.units;
            arena.printReport = true;
            // Without a window the arena has to end the run itself.
            arena.quitWhenDone = !game;
            if (!Content::ArenaScene::Launch(arena)) return 1;
        } else {
            // This only begins the load; the frames run below carry it through.
            SceneManager::LoadSceneAsync(first);
        }
        status = game ? game->Run() : RunHeadless(options);
    }
    // Told while the objects still exist, so they can react to the quit before the world is torn
    // down.
    Application::NotifyQuit();
    const int frames = Time::frameCount();
    // The world goes before the window and the sound it draws and plays through; every object
    // hears OnDisable and OnDestroy, and nothing is left for the leak checker.
    Engine::Engine::Reset();
    game.reset();
    AudioDevice::SetCurrent(nullptr);  // headless runs play through the silent device
    Debug::Log("torvane: stopped after {} frames", frames);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Torvane: a real-time strategy game of castles, buildings and marching units."};
    Options options;
    app.set_version_flag("--version", "torvane " + Torvane::Engine::Application::version());
    app.add_flag("--headless", options.headless, "Run without a window, with silent audio and a fixed frame step");
    app.add_option("--frames", options.frames, "Run this many frames, then quit cleanly")->check(CLI::NonNegativeNumber);
    // The option is kept because the value alone cannot show whether the user typed --dt: giving
    // exactly 1/60 looks the same as the default. Its count after parsing can.
    CLI::Option* dt =
        app.add_option("--dt", options.dt,
                       "Seconds per frame of a headless run; a windowed run given --dt or --screenshot steps by it "
                       "too instead of the wall clock, so a seed's frame N is the same moment every time")
            ->check(CLI::Range(1e-4, 1.0))
            ->capture_default_str();
    app.add_option("--seed", options.seed, "Seed of the game's random numbers")->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", options.dataDir, "Folder of the player's data (default $XDG_DATA_HOME/torvane)");
    app.add_option("--scene", options.scene, "Load this scene directly instead of the launcher");
    app.add_option("--units", options.units, "Units per side in the PerformanceTest arena")
        ->check(CLI::Range(0, 100000))
        ->capture_default_str();
    app.add_flag("--check-data", options.checkData, "Check every shipped document and asset, print the faults, exit");
    app.add_option("--window", options.window, "Window size as WIDTHxHEIGHT (default 1280x720)");
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen instead of opening a window");
    app.add_option("--screenshot", options.screenshot,
                   "Write the last frame to this PNG file and quit (after --frames N, default 60)");
    app.add_flag("--overlay", options.overlay, "Show the frame statistics panel from the start (F3 toggles it)");
    app.add_flag("--bench-render", options.benchRender,
                 "Measure frame times with 100, 500 and 2,000 of the game's units on screen, then quit");
    app.add_option("--start", options.start, "Start a match directly instead of the launcher")
        ->check(CLI::IsMember({"duel"}));
    app.add_option("--race", options.race, "The user's race of a --start duel")
        ->check(CLI::IsMember({"Kingdom", "Immortals"}))
        ->capture_default_str();
    app.add_option("--opponent-race", options.opponentRace,
                   "The opponent's race of a --start duel (default: the other race; the same race for a mirror duel)")
        ->check(CLI::IsMember({"Kingdom", "Immortals"}));
    app.add_option("--rating", options.rating,
                   "Store this duel rating in the profile before a --start duel; the opponent's strength follows it")
        ->check(CLI::Range(0, 100000));
    app.add_flag("--autoplay", options.autoplay,
                 "Play the user's side of a --start duel by scripted input; headless, quit after the end screen");
    app.add_option("--report", options.report, "Write the JSON match report of a --start duel to this file");
    // The macro returns from main by itself for --help, --version and parse errors, so the lines
    // below see only options that passed their checks.
    CLI11_PARSE(app, argc, argv);
    options.dtGiven = dt->count() > 0;
    // Exceptions from start-up, loading or the game end here as one line on the error stream and
    // exit code 1.
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << "torvane: " << e.what() << "\n";
        return 1;
    }
}
