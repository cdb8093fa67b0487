/*
 * Checks how campaign progress is read from the player preferences, repaired and written back, and
 * what it unlocks. A service reads the stored record when it is built, fills in missing levels in
 * memory, and writes only when SetLevelStatus is called. Tests therefore put a record in the store
 * before they build a service, and build a second one to see what was really saved. The last part
 * derives the unlocks from records with different numbers of played levels.
 */
#include "progression/campaign_data_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "engine/debug.h"
#include "engine/json_utility.h"
#include "engine/player_prefs.h"
#include "progression/campaign_unlocks.h"
#include "support/storage_fixture.h"

using namespace Torvane;
using Core::Services::CampaignDataService;
using Engine::PlayerPrefs;

namespace {

// Level ids start at 1, not 0, so the level with a given id sits at index id - 1 in a fresh
// record.
std::vector<int> Levels(int count) {
    std::vector<int> ids;
    for (int id = 1; id <= count; ++id) ids.push_back(id);
    return ids;
}

// Reads the raw text from the store, past the service, so tests can tell what is saved from what a
// service holds in memory.
std::string Stored() { return PlayerPrefs::GetString(CampaignDataService::kStoreKey); }

// A record of `count` entries: the first `played` levels played, the next one open.
std::string RecordOf(int count, int played) {
    // RecordOf(4, 2) gives levels 1 and 2 played, 3 open and 4 closed. When played equals count,
    // no level is left open.
    CampaignLevelsData data;
    for (int id = 1; id <= count; ++id)
        data.CampaignLevelDatas.push_back(
            {id, id <= played ? LevelStatus::Played : id == played + 1 ? LevelStatus::Open : LevelStatus::Closed});
    return Engine::JsonUtility::ToJson(data);
}

class CampaignDataServiceTest : public Testing::StorageFixture {};

}  // namespace

TEST_F(CampaignDataServiceTest, AFreshRecordOpensLevelOneOnlyAndIsStoredAtTheFirstChange) {
    CampaignDataService campaign(Levels(20));
    const auto& levels = campaign.GetCampaignData().CampaignLevelDatas;
    ASSERT_EQ(levels.size(), 20u);
    for (int id = 1; id <= 20; ++id) {
        EXPECT_EQ(levels[static_cast<std::size_t>(id - 1)].LevelId, id);
        EXPECT_EQ(levels[static_cast<std::size_t>(id - 1)].LevelStatus, id == 1 ? LevelStatus::Open : LevelStatus::Closed);
    }
    // Building the service and reading from it must leave the store untouched.
    EXPECT_FALSE(PlayerPrefs::HasKey(CampaignDataService::kStoreKey));

    EXPECT_TRUE(campaign.SetLevelStatus(1, LevelStatus::Played));
    // A new service has to read the store, so this shows that the change was saved and not just
    // kept in the first service.
    EXPECT_EQ(CampaignDataService(Levels(20)).GetLevelStatus(1), LevelStatus::Played);
    // The stored form: an array of LevelId and the status as its number.
    EXPECT_NE(Stored().find("\"CampaignLevelDatas\""), std::string::npos);
    EXPECT_NE(Stored().find("{\"LevelId\":1,\"LevelStatus\":1}"), std::string::npos) << Stored();
}

TEST_F(CampaignDataServiceTest, AShorterRecordGetsOnlyTheMissingLevelsClosed) {
    PlayerPrefs::SetString(CampaignDataService::kStoreKey, RecordOf(15, 15));
    CampaignDataService campaign(Levels(20));
    const auto& levels = campaign.GetCampaignData().CampaignLevelDatas;
    ASSERT_EQ(levels.size(), 20u);
    // Level 16 is closed even though 15 has been played: filling in missing levels doesn't open
    // the next one.
    for (int id = 16; id <= 20; ++id) EXPECT_EQ(campaign.GetLevelStatus(id), LevelStatus::Closed) << id;
    EXPECT_EQ(campaign.GetLevelStatus(15), LevelStatus::Played);

    // A record that lacks levels other than the last ones: each id once, never twice.
    CampaignLevelsData gaps;
    gaps.CampaignLevelDatas = {{1, LevelStatus::Played}, {3, LevelStatus::Open}, {3, LevelStatus::Closed}};
    PlayerPrefs::SetString(CampaignDataService::kStoreKey, Engine::JsonUtility::ToJson(gaps));
    // The list is copied because the service is a temporary that ends with this statement. The
    // three stored entries stay, the double 3 included, and the missing 2 and 4 are added at the
    // end, which makes five.
    const auto read = CampaignDataService(Levels(4)).GetCampaignData().CampaignLevelDatas;
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[3], (CampaignLevelData{2, LevelStatus::Closed}));
    EXPECT_EQ(read[4], (CampaignLevelData{4, LevelStatus::Closed}));
    // Kept in memory until the next change.
    EXPECT_EQ(Stored(), Engine::JsonUtility::ToJson(gaps));
}

TEST_F(CampaignDataServiceTest, TheFirstLevelIsNeverClosed) {
    CampaignLevelsData locked;
    locked.CampaignLevelDatas = {{1, LevelStatus::Closed}, {2, LevelStatus::Closed}};
    PlayerPrefs::SetString(CampaignDataService::kStoreKey, Engine::JsonUtility::ToJson(locked));
    EXPECT_EQ(CampaignDataService(Levels(2)).GetLevelStatus(1), LevelStatus::Open);
    // An empty object is a readable record without entries, so all the levels are added as missing
    // and the first must still come out open.
    PlayerPrefs::SetString(CampaignDataService::kStoreKey, "{}");
    EXPECT_EQ(CampaignDataService(Levels(2)).GetLevelStatus(1), LevelStatus::Open);
}

TEST_F(CampaignDataServiceTest, ACorruptRecordIsLoggedKeptAsideAndTheCampaignStartsAtLevelOne) {
    // Three ways to be unreadable: text cut off in the middle, an id that is not a number, and a
    // well-formed entry whose status 7 is not a level status.
    for (const std::string& corrupt : {std::string("{\"CampaignLevelDatas\":[{\"LevelId\":1,"),
                                      std::string("{\"CampaignLevelDatas\":[{\"LevelId\":\"one\"}]}"),
                                      std::string("{\"CampaignLevelDatas\":[{\"LevelId\":1,\"LevelStatus\":7}]}")}) {
        SCOPED_TRACE(corrupt);
        // Clears the copy set aside in the round before, so each round has to make its own.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(CampaignDataService::kStoreKey, corrupt);
        Engine::LogCapture log;
        CampaignDataService campaign(Levels(3));
        EXPECT_EQ(campaign.GetLevelStatus(1), LevelStatus::Open);
        EXPECT_EQ(campaign.GetLevelStatus(2), LevelStatus::Closed);
        // Exactly one error is required, and the test stops here otherwise, since the next line
        // reads the first entry.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("CampaignData.unreadable"), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(PlayerPrefs::GetString("CampaignData.unreadable"), corrupt);
        // The original stays until the player's next change replaces it; the copy stays.
        EXPECT_EQ(Stored(), corrupt);
        // This change overwrites the unreadable text with a good record. Level 2 stays closed in
        // it, because marking level 1 as played doesn't open the next level by itself.
        campaign.SetLevelStatus(1, LevelStatus::Played);
        EXPECT_EQ(CampaignDataService(Levels(3)).GetLevelStatus(2), LevelStatus::Closed);
        EXPECT_EQ(PlayerPrefs::GetString("CampaignData.unreadable"), corrupt);
    }
}

TEST_F(CampaignDataServiceTest, ASetForAnUnknownLevelStoresTheRecordUnchanged) {
    CampaignDataService campaign(Levels(2));
    // The call succeeds and writes the record even though no entry matches. What is stored equals
    // RecordOf(2, 0), level 1 open and level 2 closed, and no entry for 9 is added.
    EXPECT_TRUE(campaign.SetLevelStatus(9, LevelStatus::Played));
    EXPECT_EQ(Stored(), RecordOf(2, 0));
    EXPECT_FALSE(campaign.GetLevelStatus(9).has_value());
}

TEST_F(CampaignDataServiceTest, TheLevelsComeFromTheInstalledListOrTheDocuments) {
    // The installed list is shared by all services built without levels of their own, so it has to
    // be reset before the second half of the test and for the tests after it.
    CampaignDataService::SetKnownLevels([] { return std::vector<int>{1, 2, 3}; });
    EXPECT_EQ(CampaignDataService().GetCampaignData().CampaignLevelDatas.size(), 3u);
    CampaignDataService::ResetKnownLevels();
    // This fixture's resource root has no level documents.
    EXPECT_TRUE(CampaignDataService().GetCampaignData().CampaignLevelDatas.empty());
}

namespace {

// One row of the unlock table: how many levels are played and which unlocks must follow. The
// warleader value also serves for the race, which opens at the same point.
struct UnlockCase {
    int played;  // levels played from 1
    bool duel;
    bool warleader;
};

class CampaignUnlockTable : public CampaignDataServiceTest, public ::testing::WithParamInterface<UnlockCase> {};

}  // namespace

TEST_P(CampaignUnlockTable, DuelsOpenAfterLevelFourAndTheWarleaderAfterLevelEight) {
    const UnlockCase c = GetParam();
    // The record must be in the store before the service is built, since that is when it is read.
    PlayerPrefs::SetString(CampaignDataService::kStoreKey, RecordOf(20, c.played));
    const CampaignDataService campaign(Levels(20));
    const Core::Services::CampaignUnlocks unlocks(campaign);
    EXPECT_EQ(unlocks.DuelUnlocked(), c.duel);
    EXPECT_EQ(unlocks.WarleaderUnlocked(), c.warleader);
    EXPECT_EQ(unlocks.RaceUnlocked(), c.warleader);
    EXPECT_EQ(unlocks.DuelTutorialDue(), c.duel);
    EXPECT_EQ(unlocks.WarleaderTutorialDue(), c.warleader);
    // The same unlocks object changes its answer once the flags are set, so it reads them at each
    // call. A tutorial is due only while its feature is unlocked and its flag is not yet set.
    PlayerPrefs::SetInt(Core::PrefKeys::DuelTutorial, 1);
    PlayerPrefs::SetInt(Core::PrefKeys::WarleaderTutorial, 1);
    EXPECT_FALSE(unlocks.DuelTutorialDue());
    EXPECT_FALSE(unlocks.WarleaderTutorialDue());
}

// The rows stand on both sides of each limit: 3 and 4 for duels, 7 and 8 for the warleader, with
// an untouched campaign and a finished one at the ends.
INSTANTIATE_TEST_SUITE_P(CampaignUnlocks, CampaignUnlockTable,
                         ::testing::Values(UnlockCase{0, false, false}, UnlockCase{3, false, false},
                                           UnlockCase{4, true, false}, UnlockCase{7, true, false},
                                           UnlockCase{8, true, true}, UnlockCase{20, true, true}));
