/*
 * Feeds campaign records as JSON text into the CampaignData preference and checks which unlocks
 * CampaignUnlocks reads out of them, including when the text cannot be parsed.
 */
#include "progression/campaign_unlocks.h"

#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "engine/core/debug.h"
#include "engine/storage/player_prefs.h"
#include "support/game_fixture.h"

namespace Torvane {
namespace {

using Services::CampaignUnlocks;

class CampaignUnlocksTest : public Testing::GameFixture {};

TEST_F(CampaignUnlocksTest, DuelsOpenAfterLevelFourAndTheWarleaderAfterLevelEight) {
    EXPECT_FALSE(CampaignUnlocks::DuelUnlocked()) << "a first start";
    // LevelStatus 1 counts as played and 0 does not, so level 4 opens duels while level 8, though
    // listed, leaves the warleader locked.
    Engine::PlayerPrefs::SetString(Core::PrefKeys::CampaignData,
                                   R"({"CampaignLevelDatas":[{"LevelId":4,"LevelStatus":1},{"LevelId":8,"LevelStatus":0}]})");
    EXPECT_TRUE(CampaignUnlocks::DuelUnlocked());
    EXPECT_FALSE(CampaignUnlocks::WarleaderUnlocked()) << "level 8 is only open";
    EXPECT_FALSE(CampaignUnlocks::IsLevelPlayed(12)) << "a level the record does not list";
}

TEST_F(CampaignUnlocksTest, AnUnreadableRecordUnlocksNothingAndSaysSo) {
    // The text breaks off after LevelId 4, so using the half that was read could open duels.
    Engine::PlayerPrefs::SetString(Core::PrefKeys::CampaignData, R"({"CampaignLevelDatas":[{"LevelId":4,)");
    Engine::LogCapture log;
    EXPECT_FALSE(CampaignUnlocks::DuelUnlocked());
    EXPECT_TRUE(log.HasError("CampaignData"));
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(Core::PrefKeys::CampaignData)) << "the record is left for its owner";
}

}  // namespace
}  // namespace Torvane
