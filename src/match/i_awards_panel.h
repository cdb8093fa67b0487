#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/building_type.h"
#include "data/race.h"
#include "data/unit_type.h"
#include "engine/core/event.h"
#include "progression/award_data.h"

namespace Torvane::UI {

/// What a match controller needs of the after-match award sequence: it builds the view
/// model, calls Init, listens to Finished, calls Show, and on Finished stops listening and
/// calls Close. The awards panel implements it.
class IAwardsPanel {
public:
    /// What the match controller hands to the panel. Missing lists show nothing.
    struct ViewModel {
        bool PlayerWon = false;
        int PVELevel = 0;
        int WarleaderLevel = 1;                  // after the grant
        bool NewLevelAchieved = false;           // not read by the panel
        ::Torvane::Race Race = ::Torvane::Race::Kingdom;
        int WarleaderExperience = 0;             // before the grant
        int WarleaderGivenExperience = 0;
        int WarleaderNextLevelExperience = 0;    // the next threshold before the grant
        std::string WarleaderSprite;             // sprite name of the avatar
        std::optional<std::vector<Warleaders::AwardData>> AwardsData;           // special unlocks
        std::optional<std::vector<Warleaders::AwardData>> WarleaderAwardsData;  // level-up awards
        std::optional<std::vector<Config::BuildingType>> BuildingsRewards;
        std::optional<std::vector<Data::UnitType>> UnitsRewards;
    };

    virtual ~IAwardsPanel() = default;
    virtual void Init(ViewModel model) = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    /// Raised after the last screen of the sequence.
    virtual Engine::Event<>& Finished() = 0;
};

}  // namespace Torvane::UI
