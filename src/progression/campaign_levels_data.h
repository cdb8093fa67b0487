#pragma once

#include <vector>

#include "engine/json_utility.h"

namespace Torvane {

/// Where a campaign level stands for the player. The values are what the record stores.
enum class LevelStatus { Open = 0, Played = 1, Closed = 2 };

/// "Open", "Played" or "Closed"; "Unknown" for a value outside the three.
const char* LevelStatusName(LevelStatus status);

/// One wave level's entry of the campaign record.
struct CampaignLevelData {
    int LevelId = 0;
    ::Torvane::LevelStatus LevelStatus = ::Torvane::LevelStatus::Closed;

    friend bool operator==(const CampaignLevelData&, const CampaignLevelData&) = default;
};

TORVANE_JSON_RECORD(CampaignLevelData, LevelId, LevelStatus)

/// The campaign record stored under "CampaignData": one entry per level, in creation order.
struct CampaignLevelsData {
    std::vector<CampaignLevelData> CampaignLevelDatas;
};

TORVANE_JSON_RECORD(CampaignLevelsData, CampaignLevelDatas)

}  // namespace Torvane
