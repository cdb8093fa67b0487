/*
 * Covers saving records as JSON in the data folder and reading them back. Load returns an empty
 * result for a missing or unreadable file; an unreadable one is also logged and moved aside under
 * another name, so that the next Save can't overwrite what the player had.
 */
#include "core/save_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/storage_fixture.h"

using Torvane::SaveManager;
using Torvane::Engine::LogCapture;
using Torvane::Testing::ReadFile;
using Torvane::Testing::WriteFile;

namespace {

struct PlayerData {
    int Rating = 0;
    std::vector<int> Weights{256, 256, 256, 256, 256, 256};
    std::string version = "1";
};
// The fields are written in the order given here, which the exact JSON text in the first test
// relies on.
TORVANE_JSON_RECORD(PlayerData, Rating, Weights, version)

using SaveManagerTest = Torvane::Testing::StorageFixture;

// Returns the contents of the files set aside for this name. Searching backwards from position 0
// can match only at the start, so it acts as a prefix test.
std::vector<std::string> AsideCopies(const std::filesystem::path& folder, const std::string& name) {
    std::vector<std::string> contents;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind(name + ".unreadable-", 0) == 0) contents.push_back(ReadFile(e.path()));
    return contents;
}

}  // namespace

TEST_F(SaveManagerTest, SavesAndLoadsRecordsInTheDataFolder) {
    EXPECT_EQ(SaveManager::PathForFilename("progress.json"), (DataDir() / "progress.json").string());
    EXPECT_FALSE(SaveManager::FileExists("progress.json"));
    EXPECT_FALSE(SaveManager::Load<PlayerData>("progress.json"));

    PlayerData data;
    data.Rating = 75;
    data.Weights = {1, 2};
    ASSERT_TRUE(SaveManager::Save("progress.json", data));
    EXPECT_TRUE(SaveManager::FileExists("progress.json"));
    EXPECT_EQ(ReadFile(DataDir() / "progress.json"), R"({"Rating":75,"Weights":[1,2],"version":"1"})");
    auto loaded = SaveManager::Load<PlayerData>("progress.json");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Rating, 75);
    EXPECT_EQ(loaded->Weights, (std::vector<int>{1, 2}));
}

TEST_F(SaveManagerTest, UnparsableFileIsKeptAsideAndSurvivesTheFreshSave) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Three ways to fail: text that breaks off, valid JSON with a string where a number belongs,
    // and an empty file.
    for (const Case& c : {Case{"{\"Rating\":7,", "malformed JSON"}, Case{"{\"Rating\":\"high\"}", "\"Rating\""},
                          Case{"", "malformed JSON"}}) {
        SCOPED_TRACE(c.text);
        // Each case starts with an empty folder; otherwise copies set aside by the previous one
        // would be counted as well.
        std::filesystem::remove_all(DataDir());
        std::filesystem::create_directories(DataDir());
        WriteFile(DataDir() / "progress.json", c.text);

        LogCapture log;
        EXPECT_FALSE(SaveManager::Load<PlayerData>("progress.json"));
        EXPECT_TRUE(log.HasError((DataDir() / "progress.json").string())) << "names the file";
        EXPECT_TRUE(log.HasError(c.fault)) << "names the fault";
        EXPECT_FALSE(SaveManager::FileExists("progress.json"));

        ASSERT_TRUE(SaveManager::Save("progress.json", PlayerData{}));
        // Comparing the whole list demands exactly one copy, with the original text unchanged.
        EXPECT_EQ(AsideCopies(DataDir(), "progress.json"), std::vector<std::string>{c.text});
    }
}
