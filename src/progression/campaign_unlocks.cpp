#include "progression/campaign_unlocks.h"

#include "core/pref_keys.h"
#include "engine/player_prefs.h"
#include "progression/campaign_data_service.h"

namespace Torvane::Core::Services {

bool CampaignUnlocks::Played(int levelId) const { return campaign.GetLevelStatus(levelId) == LevelStatus::Played; }

bool CampaignUnlocks::DuelUnlocked() const { return Played(kDuelLevel); }

bool CampaignUnlocks::WarleaderUnlocked() const { return Played(kWarleaderLevel); }

bool CampaignUnlocks::DuelTutorialDue() const {
    return DuelUnlocked() && !Engine::PlayerPrefs::HasKey(PrefKeys::DuelTutorial);
}

bool CampaignUnlocks::WarleaderTutorialDue() const {
    return WarleaderUnlocked() && !Engine::PlayerPrefs::HasKey(PrefKeys::WarleaderTutorial);
}

}  // namespace Torvane::Core::Services
