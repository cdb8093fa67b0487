/*
 * Plays a range of campaign levels without going through the menu. Build sets up the launch scene
 * and puts a LevelLauncher in place of the usual launcher; its Begin routine waits for the
 * player's set and starts the first level. Each match report arrives through OnLevelReported, and
 * Record decides whether to go on, retry or finish. Update carries that decision out after a pause
 * on the end screen, moving on by itself only for the autoplayer. Finish logs the result, writes
 * the campaign report if asked and may start the countdown to quitting. The options are shared
 * statics, so set them before Build.
 */
#include "content/level_launcher.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "content/launch_scene.h"
#include "content/match_reporter.h"
#include "content/wave_game_starter.h"
#include "content/wave_level_scene.h"
#include "core/state/app_state_controller.h"
#include "engine/application.h"
#include "engine/button.h"
#include "engine/debug.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/scripted_input_source.h"
#include "engine/time.h"
#include "engine/world.h"
#include "match/player_game_set_controller.h"
#include "progression/campaign_data_service.h"
#include "ui/end_game_buttons_controller.h"

namespace Torvane::Content {

using namespace Torvane::Engine;

namespace {

constexpr int kMaxWaitFrames = 120;  // for the launch objects to start
constexpr float kQuitDelay = 0.5f;   // seconds after the run's report before quitting

LevelOptions& CurrentOptions() {
    static LevelOptions options;
    return options;
}

// The launcher that receives reports. Build sets it and OnDestroy clears it, and Running is true
// in between.
Ref<LevelLauncher>& Instance() {
    static Ref<LevelLauncher> instance;
    return instance;
}

// Null as long as there is no state controller; Begin polls it for that reason.
PlayerGameSetController* Keeper() {
    auto* states = Core::State::AppStateController::I();
    return states ? states->GlobalManagerHolder().GetManager<PlayerGameSetController>() : nullptr;
}

}  // namespace

void LevelLauncher::SetOptions(LevelOptions options) { CurrentOptions() = std::move(options); }
const LevelOptions& LevelLauncher::Options() { return CurrentOptions(); }
bool LevelLauncher::Running() { return Instance().Get() != nullptr; }

// An empty text means the level may be played. For a closed level 3 the message asks for level 2
// to be won first.
std::string LevelLauncher::ClosedLevelMessage(int level) {
    const Core::Services::CampaignDataService campaign;
    const std::optional<LevelStatus> status = campaign.GetLevelStatus(level);
    if (!status) return fmt::format("there is no campaign level {}", level);
    if (*status != LevelStatus::Closed) return {};
    return fmt::format("level {} is closed in the stored progress; win level {} first, or pass --unlock-all", level,
                       level - 1);
}

void LevelLauncher::Build() {
    // Has to come first: the two objects looked up below belong to the launch scene.
    BuildLaunchScene();
    // The launcher would pick the tutorial or the menu; the level is entered here instead.
    if (GameObject* launcher = World::Find("AppLauncher")) World::DestroyImmediate(launcher);
    GameObject& runner = World::CreateGameObject("LevelLauncher");
    // The runner must outlast the change from level to level, so it hangs under the state
    // controller, or is marked to survive loading by itself.
    if (GameObject* app = World::Find("AppStateController"))
        runner.transform().SetParent(&app->transform(), false);
    else
        runner.DontDestroyOnLoad();
    Instance() = runner.AddComponent<LevelLauncher>();
}

void LevelLauncher::OnLevelReported(const MatchReport& report) {
    if (LevelLauncher* launcher = Instance().Get()) launcher->Record(report);
}

void LevelLauncher::Start() { StartCoroutine(Begin()); }

void LevelLauncher::OnDestroy() {
    // Compares first, so that destroying an older launcher does not clear the reference to a newer
    // one.
    if (Instance().Get() == this) Instance().Reset();
}

Engine::Routine LevelLauncher::Begin() {
    co_await NextFrame();
    // Stops waiting after 120 frames even if the set never appears. The level is tried anyway, and
    // a failed start ends the run below.
    for (int frame = 0; frame < kMaxWaitFrames; ++frame) {
        PlayerGameSetController* keeper = Keeper();
        if (keeper && keeper->PlayerGameSet()) break;
        co_await NextFrame();
    }
    currentLevel = Options().firstLevel;
    attempt = 1;
    if (!WaveGameStarter::StartLevel(currentLevel)) {
        Debug::LogError("{}: level {} could not be started", kSceneName, currentLevel);
        Finish();
    }
}

void LevelLauncher::Record(const MatchReport& report) {
    // tries and attempts grow together, one entry per report; CampaignJson pairs them by index.
    tries.push_back(report);
    attempts.push_back(attempt);
    const bool won = report.winner == "player";
    if (won) ++levelsWon;
    const LevelOptions& options = Options();
    // With levels 1 to 3 and two tries each, a first loss restarts the level, a second loss ends
    // the run, and so does a win on level 3.
    if (won && currentLevel < options.lastLevel) {
        next = Next::NextLevel;
        nextLevel = currentLevel + 1;
    } else if (!won && attempt < options.triesPerLevel) {
        next = Next::Restart;
        nextLevel = currentLevel;
    } else {
        next = Next::Finish;
    }
    Debug::Log("{}: level {} try {}: {} ({} s)", kSceneName, currentLevel, attempt, won ? "won" : "lost",
               report.simulatedSeconds);
    waited = 0.0f;
    tapped = false;
    startedDirectly = false;
    // Remembered so that Update can tell a newly built level from the one that has just ended.
    buildsAtEnd = WaveLevelScene::BuildCount();
}

void LevelLauncher::Update() {
    // A negative timer means no quit is pending. Counting below zero asks to quit once and turns
    // this branch off again.
    if (quitTimer >= 0.0f) {
        quitTimer -= Time::unscaledDeltaTime();
        if (quitTimer < 0.0f) Application::Quit();
        return;
    }
    if (next == Next::None) return;
    // Unscaled time, so a changed game speed or a pause does not alter the wait.
    waited += Time::unscaledDeltaTime();
    if (next == Next::Finish) {
        if (waited >= kEndScreenSeconds) {
            // Cleared before Finish, so the next frame does not finish the run again.
            next = Next::None;
            Finish();
        }
        return;
    }
    // A person chooses on the end screen; only the autoplayer is moved on from here.
    if (!Options().autoplay) return;
    // Needs both a newer build and the expected level before the step counts as done. The try
    // number changes here, not in Record: a restart adds 1, a new level goes back to 1.
    if (WaveLevelScene::BuildCount() > buildsAtEnd && WaveLevelScene::Parts().level == nextLevel) {
        attempt = next == Next::Restart ? attempt + 1 : 1;
        currentLevel = nextLevel;
        next = Next::None;
        return;
    }
    if (waited < kEndScreenSeconds) return;
    if (!tapped) {
        tapped = true;
        // After a tap the level gets kButtonSeconds to appear. If nothing could be tapped, the
        // direct start below follows in the same frame.
        if (TapEndScreenButton(next == Next::NextLevel)) return;
    }
    // No button to tap, or it led nowhere (the menu took over after the award panel): the
    // level is chosen as on the map.
    if (!startedDirectly && (waited >= kEndScreenSeconds + kButtonSeconds || !tappedButton)) {
        // Set before the call, so the direct start is tried once per report.
        startedDirectly = true;
        if (!WaveGameStarter::StartLevel(nextLevel)) {
            Debug::LogError("{}: level {} could not be started; the run ends", kSceneName, nextLevel);
            next = Next::None;
            Finish();
        }
    }
}

// Returns true only if a tap was sent. Any input source other than the scripted one gives false,
// and Update then starts the level directly.
bool LevelLauncher::TapEndScreenButton(bool nextButton) {
    tappedButton = false;
    auto* input = dynamic_cast<ScriptedInputSource*>(Input::source());
    GameObject* screen = WaveLevelScene::Parts().endScreen.Get();
    if (!input || !screen || !screen->activeInHierarchy()) return false;
    for (EndGameButtonsController* buttons : screen->GetComponentsInChildren<EndGameButtonsController>(true)) {
        Button* button = nextButton ? buttons->nextMapButton.Get() : buttons->restartButton.Get();
        if (!button || !button->gameObject().activeInHierarchy()) continue;
        // For a restart this skips a group that also has a next button, so the tap goes to the
        // screen of a lost match.
        if (nextButton != (buttons->nextMapButton.Get() != nullptr)) continue;  // the win canvas has "Next"
        input->Tap(static_cast<RectTransform&>(button->transform()).GetWorldRect().center());
        tappedButton = true;
        return true;
    }
    return false;
}

void LevelLauncher::Finish() {
    done = true;
    const LevelOptions& options = Options();
    Debug::Log("{}: {} of levels {}..{} won in {} tries", kSceneName, levelsWon, options.firstLevel, options.lastLevel,
               tries.size());
    // A report that cannot be written is logged, and the run still ends normally.
    if (options.campaign && !options.reportPath.empty())
        if (!Files::WriteAtomic(options.reportPath, CampaignJson()))
            Debug::LogError("{}: the campaign report could not be written to {}", kSceneName, options.reportPath);
    // Starts the countdown at the top of Update.
    if (options.quitWhenDone) quitTimer = kQuitDelay;
}

std::string LevelLauncher::CampaignJson() const {
    const LevelOptions& options = Options();
    nlohmann::ordered_json json;
    json["mode"] = "campaign";
    json["firstLevel"] = options.firstLevel;
    json["lastLevel"] = options.lastLevel;
    json["levelsWon"] = levelsWon;
    // Each level is won at most once in a run, so levels 1 to 5 are complete at 5 wins.
    json["completed"] = levelsWon == options.lastLevel - options.firstLevel + 1;
    json["tries"] = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < tries.size(); ++i) {
        // The match report is parsed back into an object so that the try number can be added to
        // its own fields. The ordered type keeps the keys in the order they were added.
        nlohmann::ordered_json entry = nlohmann::ordered_json::parse(tries[i].ToJson());
        entry["try"] = attempts[i];
        json["tries"].push_back(std::move(entry));
    }
    return json.dump(2) + "\n";
}

}  // namespace Torvane::Content
