#pragma once

namespace Torvane::Core::Services {

class CampaignDataService;

/// The menu features the campaign record opens: duels once level 4 is played, the warleader
/// screen and the second race once level 8 is played, and the menu tutorial of each the first
/// time the player comes to the menu after that (until its preference key is stored).
class CampaignUnlocks {
public:
    static constexpr int kDuelLevel = 4;
    static constexpr int kWarleaderLevel = 8;

    explicit CampaignUnlocks(const CampaignDataService& campaign) : campaign(campaign) {}

    bool DuelUnlocked() const;
    bool WarleaderUnlocked() const;
    /// The race choice opens with the warleader screen.
    bool RaceUnlocked() const { return WarleaderUnlocked(); }
    /// Level 4 played and "DuelTutorial" not stored.
    bool DuelTutorialDue() const;
    /// Level 8 played and "WarleaderTutorial" not stored.
    bool WarleaderTutorialDue() const;

private:
    bool Played(int levelId) const;

    const CampaignDataService& campaign;
};

}  // namespace Torvane::Core::Services
