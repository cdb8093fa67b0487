// Whole sessions through the menus, played by menu scripts through the executable.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "core/pref_keys.h"
#include "engine/core/application.h"
#include "engine/storage/json_utility.h"
#include "engine/storage/player_prefs.h"
#include "progression/player_data.h"
#include "support/paths.h"
#include "support/run_command.h"
#include "support/storage_fixture.h"

namespace {

using Torvane::PlayerData;
using Torvane::Testing::CommandRun;
namespace PrefKeys = Torvane::Core::PrefKeys;
namespace fs = std::filesystem;

// Plays menu scripts, one command per line, through the headless executable and checks what each
// session leaves behind. A test first plants state in the data folder, such as campaign progress
// or a damaged file, then calls Play, and afterwards reads the output, the preference store and
// the player's record. Every Play is a separate process, so whatever a later run shows must have
// been saved to disk. The test process holds the store open only between runs: Play closes it
// before launching, so a test has to call OpenPrefs again before reading preferences.
class MenuSession : public ::testing::Test {
protected:
    // Runs even when an ASSERT has left the test early, and before `dir` is destroyed, so the
    // store does not stay open on this test's folder.
    void TearDown() override { ClosePrefs(); }

    // Runs the headless game with `script` on the session's data folder.
    CommandRun Play(const std::string& script, int seed = 1) {
        // The counter gives each run its own file, script1.txt, script2.txt and so on. They lie
        // beside the data folder, so a test can wipe the data without touching them.
        const fs::path file = dir / fmt::format("script{}.txt", ++runs);
        Torvane::Testing::WriteFile(file, script);
        // The game opens the same store from its own process, so this process has to let go of it
        // first.
        ClosePrefs();
        return Torvane::Testing::RunCommand(fmt::format("{} --headless --seed {} --data-dir {} --menu-script {} 2>&1",
                                                        Torvane::Testing::TorvaneBinary().string(), seed,
                                                        Data().string(), file.string()));
    }
    fs::path Data() const { return dir / "data"; }
    // The preference store of the data folder, opened here between runs.
    void OpenPrefs() {
        // Before the first run the data folder does not exist yet; an existing one is left as it
        // is.
        fs::create_directories(Data());
        Torvane::Engine::Application::SetPersistentDataPath(Data());
    }
    // Play and TearDown call this without checking whether anything is open, so it has to work on
    // a closed store too.
    static void ClosePrefs() {
        Torvane::Engine::PlayerPrefs::Close();
        Torvane::Engine::Application::Reset();
    }
    // A player who has played the first `levels` campaign levels.
    void PlayedCampaignLevels(int levels) {
        // Writes an entry for all twenty levels, replacing any earlier campaign data. With
        // `levels` = 4, ids 1 to 4 get status 1 and ids 5 to 20 get status 2. Doubled braces in
        // the format strings come out as single JSON braces.
        OpenPrefs();
        std::string record;
        for (int id = 1; id <= 20; ++id)
            record.append(fmt::format("{}{{\"LevelId\":{},\"LevelStatus\":{}}}", id > 1 ? "," : "", id,
                                      id <= levels ? 1 : 2));
        Torvane::Engine::PlayerPrefs::SetString(PrefKeys::CampaignData,
                                                fmt::format("{{\"CampaignLevelDatas\":[{}]}}", record));
        ClosePrefs();
    }
    // Reads the file anew on each call, so the result reflects the latest finished run.
    PlayerData Progress() const {
        return Torvane::Engine::JsonUtility::FromJson<PlayerData>(
            Torvane::Testing::ReadFile(Data() / "PlayerProgress.json"));
    }
    // Counts files whose name starts with `prefix` and a dot. The dot keeps the live file out:
    // "PlayerProgress.json" itself does not count, the same name with a further suffix does.
    int KeptAside(const std::string& prefix) const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(Data()))
            if (entry.path().filename().string().rfind(prefix + ".", 0) == 0) ++count;
        return count;
    }

    Torvane::Testing::TempDir dir;
    int runs = 0;
};

TEST_F(MenuSession, ARaceASetADuelAndATalentCardAreStillThereAfterARestart) {
    PlayedCampaignLevels(8);  // duels, the warleader window and the second race are open
    const CommandRun session = Play(R"(# launcher -> menu -> race -> set -> duel -> end screen -> menu
wait-scene MainMenu
expect-state MainMenuState
tap RaceButton
tap WarleaderButton
drag Collection/Card0 BattleSet/Slot1
drag-cancel Collection/Card1
expect-shown Collection/Card1
tap DoneButton
tap DuelButton
tap PlayButton
expect-shown SearchWindow/Time
autoplay
wait-scene MainScene
wait-shown ContinueButton
tap ContinueButton
wait-scene MainMenu
tap TalentsButton
expect-shown CardSlot0/Card
tap TalentsWindow/BackButton
quit
)");
    ASSERT_EQ(session.exitCode, 0) << session.output;
    ASSERT_NE(session.output.find("state: MainGameState -> MainMenuState"), std::string::npos) << session.output;
    // Either result is accepted, but one must be logged. A new player starts at 0, so a win leaves
    // 25 and a loss stays at 0.
    const bool won = session.output.find("match report: player won") != std::string::npos;
    ASSERT_TRUE(won || session.output.find("match report: player lost") != std::string::npos) << session.output;
    const int rating = won ? 25 : 0;

    OpenPrefs();
    EXPECT_EQ(Torvane::Engine::PlayerPrefs::GetString(PrefKeys::LastRace), "Immortals");
    // The first card of the collection (the Immortals' fourth building) went into the second slot.
    EXPECT_EQ(Torvane::Engine::PlayerPrefs::GetString(PrefKeys::BuildingIndexes("Immortals")),
              "{\"indexes\":[0,3,2]}");
    // The rating is kept twice, as the score in the preferences and as Rating in the record below;
    // both must agree.
    EXPECT_EQ(Torvane::Engine::PlayerPrefs::GetInt(PrefKeys::PlayerScore), rating);
    ClosePrefs();
    EXPECT_EQ(Progress().Rating, rating);
    EXPECT_EQ(Progress().CardsTimeToOpen[0], 2 * 60 * 60) << "the card dealt at the end of the duel";

    // The next start shows all of it; the card counts down, opens into a talent and the popup.
    const CommandRun restart = Play(fmt::format("wait-scene MainMenu\nexpect-text ScoreText {0}\n"
                                                "expect-text RatingText {0}\n",
                                                rating) +
                                    R"(
tap WarleaderButton
expect-shown KingdomButton
tap DoneButton
tap TalentsButton
tap CardSlot0/Card
skip 7300
expect-text CardSlot0/Card/Ready OPEN!
tap CardSlot0/Card
expect-shown NewTalentPopup/Frame
frames 3
tap NewTalentPopup/Frame
expect-hidden NewTalentPopup/Frame
expect-hidden CardSlot0/Card
quit
)");
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    const PlayerData after = Progress();
    // Which talent the card gives is left open; the sum shows that exactly one level was gained.
    int levels = 0;
    for (int level : after.TalantLevels) levels += level;
    EXPECT_EQ(levels, 1);
    EXPECT_EQ(after.CardsTimeToOpen[0], 0);
    EXPECT_EQ(after.Rating, rating);
}

TEST_F(MenuSession, ACorruptRecordOrStoreIsKeptAsideAndTheMenuOpensWithTheRest) {
    // Cut off inside an array, so it does not parse. The rating of 40 is still legible in it, yet
    // the menu is expected to show 0: nothing is salvaged from a broken record.
    const std::string brokenRecord = "{\"Rating\": 40, \"Weights\": [";
    struct Case {
        const char* what;
        bool breakRecord;
        const char* score;   // what the menu shows afterwards
        const char* rating;
    };
    // One store breaks at a time, and the other's value must survive: a broken record keeps the
    // score of 50 and loses the rating, a broken store keeps the rating of 75 and loses the score.
    for (const Case c : {Case{"record", true, "50", "0"}, Case{"store", false, "0", "75"}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Data());
        OpenPrefs();
        Torvane::Engine::PlayerPrefs::SetInt(PrefKeys::PlayerScore, 50);
        ClosePrefs();
        PlayerData good = PlayerData::New(TORVANE_VERSION);
        good.Rating = 75;
        Torvane::Testing::WriteFile(Data() / "PlayerProgress.json",
                                    c.breakRecord ? brokenRecord : Torvane::Engine::JsonUtility::ToJson(good));
        // Overwrites the store only after ClosePrefs above. The repeated byte lacks the header
        // that an SQLite database begins with, so the file cannot be opened as one.
        if (!c.breakRecord) Torvane::Testing::WriteFile(Data() / "playerprefs.sqlite3", std::string(4096, '\x5a'));

        const CommandRun run = Play(fmt::format("wait-scene MainMenu\nexpect-text ScoreText {}\n"
                                                "expect-text RatingText {}\nquit\n",
                                                c.score, c.rating));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string damaged = c.breakRecord ? "PlayerProgress.json" : "playerprefs.sqlite3";
        EXPECT_NE(run.output.find(damaged), std::string::npos) << "the fault is logged: " << run.output;
        EXPECT_GE(KeptAside(damaged), 1) << "the damaged file is kept aside";
        if (c.breakRecord) {
            for (const auto& entry : fs::directory_iterator(Data())) {
                // The copy set aside must hold the damaged text byte for byte.
                if (entry.path().filename().string().rfind("PlayerProgress.json.", 0) == 0) {
                    EXPECT_EQ(Torvane::Testing::ReadFile(entry.path()), brokenRecord);
                }
            }
        } else {
            EXPECT_EQ(Progress().Rating, 75) << "the record is not touched by the store's fault";
        }
    }
}

TEST_F(MenuSession, AStepThatFailsEndsTheRunWithItsLine) {
    const CommandRun run = Play("wait-scene MainMenu\ntap NoSuchButton\nquit\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("menu script line 2: no widget \"NoSuchButton\" on screen"), std::string::npos)
        << run.output;
    const CommandRun bad = Play("wait-scene MainMenu\ntapp PlayButton\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("line 2: unknown command \"tapp\""), std::string::npos) << bad.output;
}

TEST_F(MenuSession, TheDuelStaysLockedUntilCampaignLevelFourIsPlayed) {
    // No campaign data is written, so this is a new player. Tapping the locked buttons must not
    // fail the script, and the 30 frames give a search window time to appear if one were wrongly
    // opened.
    const CommandRun locked = Play("wait-scene MainMenu\nexpect-shown DuelButton/Lock\ntap DuelButton\ntap PlayButton\n"
                                   "frames 30\nexpect-state MainMenuState\nexpect-hidden SearchWindow/Time\nquit\n");
    ASSERT_EQ(locked.exitCode, 0) << locked.output;
    PlayedCampaignLevels(4);
    const CommandRun open = Play("wait-scene MainMenu\nexpect-hidden DuelButton/Lock\ntap DuelButton\ntap PlayButton\n"
                                 "expect-shown SearchWindow/Time\ntap CancelButton\nframes 30\n"
                                 "expect-state MainMenuState\nquit\n");
    ASSERT_EQ(open.exitCode, 0) << open.output;
}

TEST_F(MenuSession, EveryWayOutOfADuelComesBackToTheMenu) {
    PlayedCampaignLevels(4);
    // The exit popup of a duel started from the menu.
    const CommandRun exit = Play(R"(wait-scene MainMenu
tap DuelButton
tap PlayButton
wait-scene MainScene
seconds 2
key escape
tap ExitPopup/ExitButton
wait-scene MainMenu
expect-state MainMenuState
quit
)");
    ASSERT_EQ(exit.exitCode, 0) << exit.output;
    EXPECT_NE(exit.output.find("state: MainGameState -> MainMenuState"), std::string::npos) << exit.output;

    // Continue on the end screen of a duel started from the command line.
    const fs::path script = dir / "continue.txt";
    Torvane::Testing::WriteFile(script, R"(autoplay
wait-scene MainScene
wait-shown ContinueButton
tap ContinueButton
wait-scene MainMenu
expect-state MainMenuState
tap TalentsButton
expect-shown CardSlot0/Card
quit
)");
    const CommandRun proceed = Torvane::Testing::RunCommand(
        fmt::format("{} --headless --seed 2 --start duel --data-dir {} --menu-script {} 2>&1",
                    Torvane::Testing::TorvaneBinary().string(), (dir / "direct").string(), script.string()));
    ASSERT_EQ(proceed.exitCode, 0) << proceed.output;
    EXPECT_NE(proceed.output.find("state: MainGameState -> MainMenuState"), std::string::npos) << proceed.output;
}

}  // namespace
