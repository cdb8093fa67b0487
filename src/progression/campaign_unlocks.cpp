/*
 * Tells whether a level has been played by parsing the stored campaign record afresh on each call.
 * Nothing is cached, so a status stored in between counts at the next question.
 */
#include "progression/campaign_unlocks.h"

#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "engine/core/debug.h"
#include "engine/storage/json_utility.h"
#include "engine/storage/player_prefs.h"

namespace Torvane::Services {

namespace {

// The stored shape of the campaign record; only the statuses are read here.
struct StoredLevel {
    int LevelId = 0;
    int LevelStatus = 2;  // Open 0, Played 1, Closed 2
};
// The member names listed here are the JSON keys, so they must stay the same as those of the
// record that is stored.
TORVANE_JSON_RECORD(StoredLevel, LevelId, LevelStatus)

struct StoredCampaign {
    std::vector<StoredLevel> CampaignLevelDatas;
};
TORVANE_JSON_RECORD(StoredCampaign, CampaignLevelDatas)

constexpr int kPlayed = 1;

}  // namespace

bool CampaignUnlocks::IsLevelPlayed(int levelId) {
    if (!Engine::PlayerPrefs::HasKey(Core::PrefKeys::CampaignData)) return false;
    StoredCampaign record;
    std::string error;
    if (!Engine::JsonUtility::TryFromJson(Engine::PlayerPrefs::GetString(Core::PrefKeys::CampaignData), record,
                                          &error)) {
        Engine::Debug::LogError("CampaignUnlocks: \"{}\" cannot be read ({}); nothing is unlocked",
                                Core::PrefKeys::CampaignData, error);
        return false;
    }
    // The first entry with the id decides, even if a later one differs. Open and Closed both count
    // as not played.
    for (const StoredLevel& level : record.CampaignLevelDatas)
        if (level.LevelId == levelId) return level.LevelStatus == kPlayed;
    return false;
}

}  // namespace Torvane::Services
