#pragma once

namespace Torvane::Services {

/// What the menu unlocks from the campaign record ("CampaignData" in the preference store):
/// duels once level 4 is played, the warleader window and the second race once level 8 is.
class CampaignUnlocks {
public:
    static constexpr int kDuelLevel = 4;
    static constexpr int kWarleaderLevel = 8;

    /// Whether the stored record marks the level `Played`. No record, or one that cannot be
    /// read (logged), plays nothing.
    static bool IsLevelPlayed(int levelId);
    static bool DuelUnlocked() { return IsLevelPlayed(kDuelLevel); }
    static bool WarleaderUnlocked() { return IsLevelPlayed(kWarleaderLevel); }
};

}  // namespace Torvane::Services
