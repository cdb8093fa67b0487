#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "progression/campaign_levels_data.h"

namespace Torvane::Core::Services {

/// The campaign record: which wave levels are open, played or closed. Stored in the
/// preference store under "CampaignData"; a new service is made wherever the record is
/// needed, and instances share nothing but the stored text.
///
/// With nothing stored, the record lists every known level in order, level 1 open and the
/// rest closed, and is stored only at the first status change. A stored record is read at
/// once: levels it lacks are appended closed (each id once), and the first level is never
/// closed. A stored text that cannot be read is logged, copied aside to
/// "CampaignData.unreadable" and replaced by the fresh record, which overwrites it only at
/// the next status change.
class CampaignDataService {
public:
    static constexpr const char* kStoreKey = "CampaignData";

    /// The record for the levels the game knows (see SetKnownLevels).
    CampaignDataService();
    /// The record for these level ids, in this order.
    explicit CampaignDataService(std::vector<int> levelIds);

    /// The levels the game knows, in order: installed by the game context once it has read
    /// them. Without it the level documents are read.
    static void SetKnownLevels(std::function<std::vector<int>()> levels);
    static void ResetKnownLevels();

    const CampaignLevelsData& GetCampaignData() const { return dataCache; }
    /// The status of the first entry with this id; nothing when the record has none.
    std::optional<LevelStatus> GetLevelStatus(int levelId) const;
    /// Sets the status of the first entry with this id (if any) and stores the whole record.
    /// False when the store refused the write.
    bool SetLevelStatus(int levelId, LevelStatus status);

    const std::string& StoreKey() const { return storeKey; }

private:
    void Build(const std::vector<int>& levelIds);
    static CampaignLevelsData Fresh(const std::vector<int>& levelIds);

    std::string storeKey = kStoreKey;
    CampaignLevelsData dataCache;
};

}  // namespace Torvane::Core::Services
