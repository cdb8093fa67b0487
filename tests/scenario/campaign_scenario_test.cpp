// Campaign levels through the executable: the command lines a person or a script uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/local_xml_game_config_provider.h"
#include "engine/application.h"
#include "engine/player_prefs.h"
#include "engine/resources.h"
#include "progression/campaign_data_service.h"
#include "progression/player_progress_service.h"
#include "progression/warleader_id.h"
#include "support/paths.h"
#include "support/run_command.h"
#include "support/storage_fixture.h"

namespace {

using nlohmann::json;
using Torvane::LevelStatus;

// What one run left behind. The report stays a JSON null when the game wrote none, and the tests
// use is_null() to see that a run was refused or killed.
struct GameRun {
    int exitCode = -1;
    std::string output;
    json report;
};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game with `arguments` on the data folder `data`; its report read back when written.
GameRun Play(const std::string& arguments, const std::filesystem::path& data, const std::string& prefix = "") {
    const std::filesystem::path reportFile = data / "report.json";
    // Several tests run the game repeatedly on one folder. Without this, a run that writes no
    // report would hand back that of the run before it.
    std::filesystem::remove(reportFile);
    // The prefix is joined to the binary's path as it stands, so a wrapper command must end with
    // its own space, as "timeout -s KILL 0.8 " does.
    const std::string command = prefix + Torvane::Testing::TorvaneBinary().string() + " --headless " + arguments +
                                " --report " + reportFile.string() + " --data-dir " + data.string() + " 2>&1";
    GameRun run;
    const Torvane::Testing::CommandRun done = Torvane::Testing::RunCommand(command);
    run.exitCode = done.exitCode;
    run.output = done.output;
    // With exceptions off, text that is not valid JSON gives a discarded value, which is neither
    // null nor an object.
    if (std::filesystem::exists(reportFile)) run.report = json::parse(ReadText(reportFile), nullptr, false);
    return run;
}

// Works on a copy, so the caller's report keeps its times. It needs an object, since erasing by
// key throws on other JSON types. Each entry in "tries" carries a time of its own, which goes as
// well.
json WithoutWallSeconds(json report) {
    report.erase("wallSeconds");
    if (report.contains("tries"))
        for (json& entry : report["tries"]) entry.erase("wallSeconds");
    return report;
}

// An ASSERT in here leaves only this function; the calling test goes on with its next line.
void ExpectFinishedLevel(const json& r, int level) {
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["mode"], "level");
    EXPECT_EQ(r["level"], level);
    // Just two endings are valid: the player outlasts the waves, or the opponent brings the castle
    // down. A player's win by "castle", for example, fails.
    EXPECT_TRUE((r["winner"] == "player" && r["endedBy"] == "waves") ||
                (r["winner"] == "opponent" && r["endedBy"] == "castle"))
        << r.dump(2);
    EXPECT_GT(r["wavesTotal"].get<int>(), 0);
    // A lost level may end with waves still to come, so equality is asked for only when the player
    // won.
    EXPECT_LE(r["wavesSpawned"].get<int>(), r["wavesTotal"].get<int>());
    if (r["winner"] == "player") {
        EXPECT_EQ(r["wavesSpawned"], r["wavesTotal"]) << "a level is won after its last wave";
        EXPECT_GT(r["playerCastleHealth"].get<int>(), 0);
    }
    EXPECT_EQ(r["player"]["race"], "Kingdom");
    EXPECT_EQ(r["opponent"]["race"], "Immortals");
    EXPECT_GT(r["player"]["buildingsPlaced"].get<int>(), 0) << "the autoplayer builds";
    EXPECT_GT(r["opponent"]["unitsSpawned"].get<int>(), 0) << "the waves come";
    EXPECT_GT(r["simulatedSeconds"].get<double>(), 0.0);
}

/// The stored progress read back in this process.
class StoredProgress {
public:
    // Points this process at the folder a finished game run has written. The prefs are closed
    // before the path changes, so that what is read next comes from the new folder. The path, the
    // root and the prefs are process-wide, so only one instance should be alive at a time.
    explicit StoredProgress(const std::filesystem::path& data) {
        Torvane::Engine::PlayerPrefs::Close();
        Torvane::Engine::Application::SetPersistentDataPath(data);
        Torvane::Engine::Resources::SetRoot(Torvane::Testing::SourceDir() / "resources");
        // The ids are collected from `levels` straight after this call, so the callback has to run
        // before it returns.
        Torvane::Services::LocalXMLGameConfigProvider().GetWaveLevelConfig(
            [this](std::vector<Torvane::Data::WavesLevelConfigData> read) { levels = std::move(read); });
        std::vector<int> ids;
        for (const auto& level : levels) ids.push_back(level.LevelId);
        // An optional, because the service takes the level ids and these are known only once the
        // configuration is read.
        campaign.emplace(ids);
        const Torvane::Services::PlayerProgressService store;
        // Each record may be missing, as on a folder where nothing was won; its set then stays
        // empty.
        if (auto b = store.GetUserBuildings())
            for (const auto& entry : b->OpenedBuildings) buildings.insert(static_cast<int>(entry.BuildingType));
        if (auto u = store.GetUserUnits())
            for (const auto& entry : u->OpenedUnits) units.insert(static_cast<int>(entry.UnitType));
        if (auto w = store.GetWarleaders())
            for (const auto& entry : w->Warleaders)
                if (entry.Id == Torvane::Warleaders::WarleaderId::Warleader1) experience = entry.Experience;
    }
    // Gives the process-wide settings back for the next user. Tests declare this object after its
    // TempDir, so it is destroyed first and the prefs are closed while the folder's owner still
    // exists.
    ~StoredProgress() {
        Torvane::Engine::PlayerPrefs::Close();
        Torvane::Engine::Application::Reset();
        Torvane::Engine::Resources::Reset();
    }

    // A level without a stored status counts as closed.
    LevelStatus Status(int id) const { return campaign->GetLevelStatus(id).value_or(LevelStatus::Closed); }

    /// Every played level has its rewards and its experience, and opened the next; nothing
    /// beyond the first unplayed level is open.
    void ExpectWhole() const {
        // Walks the levels in configuration order, which must be the order of play. With Played,
        // Played, Open, Closed, the first two add their experience, the third passes as the first
        // unplayed one and sets the flag, and the fourth must then be closed.
        int expected = 0;
        bool pastUnplayed = false;
        for (const auto& level : levels) {
            const LevelStatus status = Status(level.LevelId);
            SCOPED_TRACE("level " + std::to_string(level.LevelId));
            if (status == LevelStatus::Played) {
                EXPECT_FALSE(pastUnplayed) << "a level played after one that was not";
                // Each played level counts once, however often it was won, which fits the rule
                // that a repeated win brings no experience.
                expected += level.Experience;
                for (auto type : level.RewardBuildings) EXPECT_TRUE(buildings.count(static_cast<int>(type)));
                for (auto type : level.RewardUnits) EXPECT_TRUE(units.count(static_cast<int>(type)));
                continue;
            }
            if (pastUnplayed) {
                EXPECT_EQ(status, LevelStatus::Closed);
            } else {
                EXPECT_EQ(status, LevelStatus::Open) << "the first level not played is open";
            }
            // Set after the checks, so the first unplayed level is itself still tested as open.
            pastUnplayed = true;
        }
        // At -1 there is no record to compare with the sum.
        if (experience >= 0) {
            EXPECT_EQ(experience, expected);
        }
    }

    std::vector<Torvane::Data::WavesLevelConfigData> levels;
    std::optional<Torvane::Core::Services::CampaignDataService> campaign;
    std::set<int> buildings, units;
    int experience = -1;  // no warleader record yet
};

}  // namespace

TEST(CampaignScenario, LevelsFinishAndTwoRunsOfASeedGiveTheSameReport) {
    // Both ends and the middle of the twenty levels. A new folder has the later ones closed, hence
    // --unlock-all in the arguments.
    for (int level : {1, 10, 20}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Torvane::Testing::TempDir first, second;
        const std::string arguments = "--start level " + std::to_string(level) + " --unlock-all --autoplay --seed 1";
        const GameRun a = Play(arguments, first.path());
        const GameRun b = Play(arguments, second.path());
        ASSERT_EQ(a.exitCode, 0) << a.output;
        ExpectFinishedLevel(a.report, level);
        ASSERT_TRUE(b.report.is_object()) << b.output;
        EXPECT_EQ(WithoutWallSeconds(a.report), WithoutWallSeconds(b.report));
    }
}

TEST(CampaignScenario, AWonLevelOpensTheNextAndAClosedOneIsRefused) {
    Torvane::Testing::TempDir data;
    // On an empty folder level 2 is still closed; the refusal has its own exit code, 2, and leaves
    // no report.
    const GameRun closed = Play("--start level 2 --autoplay --seed 1", data.path());
    EXPECT_EQ(closed.exitCode, 2);
    EXPECT_NE(closed.output.find("level 2 is closed"), std::string::npos) << closed.output;
    EXPECT_TRUE(closed.report.is_null());

    const GameRun won = Play("--start level 1 --autoplay --seed 1", data.path());
    ASSERT_EQ(won.exitCode, 0) << won.output;
    ExpectFinishedLevel(won.report, 1);
    // Fatal, since the rest of the test needs the win that opens level 2.
    ASSERT_EQ(won.report["winner"], "player") << "level 1 is the campaign's gentlest";
    EXPECT_GT(won.report["experienceGained"].get<int>(), 0);
    {
        // The braces end this object's life before the next game starts, so this process does not
        // hold the prefs open while another one writes them.
        const StoredProgress stored(data.path());
        EXPECT_EQ(stored.Status(1), LevelStatus::Played);
        EXPECT_EQ(stored.Status(2), LevelStatus::Open);
        EXPECT_EQ(stored.Status(3), LevelStatus::Closed);
        stored.ExpectWhole();
    }
    const GameRun next = Play("--start level 2 --autoplay --seed 1", data.path());
    EXPECT_EQ(next.exitCode, 0) << next.output;
    ExpectFinishedLevel(next.report, 2);

    // A second win of level 1 gives no experience.
    const GameRun again = Play("--start level 1 --autoplay --seed 1", data.path());
    // Without a win, the zero experience checked next would prove nothing.
    ASSERT_EQ(again.report["winner"], "player");
    EXPECT_EQ(again.report["experienceGained"], 0);

    // 0 and 21 lie just outside the campaign's levels 1 to 20; the others are a level that is no
    // number and a campaign given one.
    for (const char* wrong : {"--start level 0", "--start level 21", "--start level x", "--start campaign 3"})
        EXPECT_NE(Play(wrong, data.path()).exitCode, 0) << wrong;
}

TEST(CampaignScenario, TheCampaignPlaysTheLevelsInOrderOnOneDataFolder) {
    // Levels 1 and 2 of a campaign run, cut short: the report is written at the end only, so
    // the stored progress shows what the run got to.
    Torvane::Testing::TempDir data;
    const GameRun run = Play("--start campaign --autoplay --seed 2 --frames 20000", data.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const StoredProgress stored(data.path());
    EXPECT_EQ(stored.Status(1), LevelStatus::Played);
    EXPECT_EQ(stored.Status(2), LevelStatus::Played);
    stored.ExpectWhole();
    // This relies on seed 2 winning level 1 at the first try. For level 2 the text stops before
    // the result, so any number of tries will do.
    EXPECT_NE(run.output.find("LevelLaunch: level 1 try 1: won"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("LevelLaunch: level 2 try 1"), std::string::npos) << run.output;
}

TEST(CampaignScenario, AKilledRunLosesNoStoredProgress) {
    // The campaign killed at moments across its first levels: the store is always at a level
    // boundary, before a win or after it with all it brought.
    for (const char* after : {"0.8", "1.6", "2.4"}) {
        SCOPED_TRACE(std::string("killed after ") + after + " s");
        Torvane::Testing::TempDir data;
        const GameRun run = Play("--start campaign --autoplay --seed 4", data.path(),
                                std::string("timeout -s KILL ") + after + " ");
        // `timeout` gives a nonzero status for a command it had to kill, so 0 would mean the
        // campaign ended by itself and nothing was tested.
        EXPECT_NE(run.exitCode, 0) << "the run was to be killed: " << run.output;
        EXPECT_TRUE(run.report.is_null());
        const StoredProgress stored(data.path());
        // How far the run got depends on the machine, so no level is named. The check also holds
        // when nothing was won: level 1 open, the rest closed, and no experience or zero.
        stored.ExpectWhole();
    }
}
