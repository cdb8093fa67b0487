#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace Torvane::Content {

struct MatchReport;

/// How levels started from the command line are played.
struct LevelOptions {
    int firstLevel = 1;
    int lastLevel = 1;     // levels first..last, in order, each once won
    int triesPerLevel = 1;  // a level lost this many times ends the run
    /// One report for the whole run, an entry per try (the campaign); otherwise the level's own.
    bool campaign = false;
    /// The user's side is played by the autoplayer, which also taps the end screen's next and
    /// restart buttons.
    bool autoplay = false;
    std::string reportPath;  // empty: no report
    bool quitWhenDone = false;
};

/// Enters campaign levels as the map would, without the menu: the launch scene's persistent
/// objects, then the level's document in the game context, both game sets and PVEState.
/// The launcher stays for the run: every level's result comes to it, and with autoplay it
/// moves on as a person would, through the end screen (the next level after a win, the same
/// one after a loss), or straight to the level when the screen is gone (the menu took over).
class LevelLauncher : public Engine::Behaviour {
public:
    static constexpr const char* kSceneName = "LevelLaunch";
    static constexpr float kEndScreenSeconds = 1.0f;  // real time on the end screen before moving on
    static constexpr float kButtonSeconds = 3.0f;     // real time for a tapped button to change the state

    static void SetOptions(LevelOptions options);
    static const LevelOptions& Options();
    /// A launcher is running: the levels report to it.
    static bool Running();

    /// Why `level` may not be played with the stored progress ("level 5 is closed ..."); empty
    /// when it may.
    static std::string ClosedLevelMessage(int level);

    /// The launch scene without its launcher, plus this behaviour on a persistent object.
    static void Build();
    /// Where a level's reporter hands its report once written.
    static void OnLevelReported(const MatchReport& report);

    /// Every try's report so far, in play order.
    const std::vector<MatchReport>& Tries() const { return tries; }
    /// The run is over (every level won, or one lost triesPerLevel times).
    bool Done() const { return done; }
    /// Levels won in this run.
    int LevelsWon() const { return levelsWon; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Next { None, NextLevel, Restart, Finish };

    Engine::Routine Begin();
    void Record(const MatchReport& report);
    void MoveOn();
    bool TapEndScreenButton(bool next);
    void Finish();
    std::string CampaignJson() const;

    std::vector<MatchReport> tries;
    std::vector<int> attempts;  // the try number of each report
    int currentLevel = 0;
    int attempt = 0;
    int levelsWon = 0;
    Next next = Next::None;
    int nextLevel = 0;
    float waited = 0.0f;
    bool tapped = false;
    bool tappedButton = false;
    bool startedDirectly = false;
    int buildsAtEnd = 0;  // level scenes built when the last result came
    bool done = false;
    float quitTimer = -1.0f;
};

}  // namespace Torvane::Content
