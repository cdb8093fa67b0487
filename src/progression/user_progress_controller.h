#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/building_type.h"
#include "data/unit_type.h"
#include "progression/player_progress_service.h"
#include "progression/user_buildings_asset.h"
#include "progression/user_units_asset.h"
#include "progression/user_warleaders.h"
#include "progression/warleaders_config.h"
#include "data/warleaders_data.h"

namespace Torvane::Warleaders {

/// The player's progress between matches: both warleaders, the opened buildings and the
/// opened unit types. The records in memory are the truth; every change is written to the
/// preference store at once. Nothing is ever removed and experience never goes down.
/// Main thread only.
class UserProgressController {
public:
    UserProgressController();
    virtual ~UserProgressController() = default;

    /// Loads the three records, or creates and stores the start records when a key is absent
    /// or unreadable; stores the warleaders; adds start entries missing from older lists.
    /// Stored warleaders that cannot be built as stored (no configuration, level out of range)
    /// are repaired or left out with an error, after the stored text was backed up.
    /// Throws std::invalid_argument when `config` is null.
    void Innitialize(std::shared_ptr<const WarleadersConfig> config);

    /// The first warleader with that id, or null.
    std::shared_ptr<Warleader> GetUserWarleader(WarleaderId id) const;
    /// Copies: changing them changes nothing stored.
    std::vector<UserBuildingAsset> GetUserOpenedBuildings() const;
    std::vector<UserUnitAsset> GetUserUnits() const;

    /// Grants experience, reports a new level (at most one per grant) with an analytics event,
    /// and stores the warleaders. Throws std::invalid_argument when there is no warleader with
    /// that id or the amount is negative.
    void GiveWarleaderExperience(WarleaderId id, int experience, bool& newLevelAchieved);
    /// Appends and stores the building unless its type is opened already.
    void GiveUserBuilding(const UserBuildingAsset& building);
    /// Appends and stores the unit unless its type is opened already, then asks for the building
    /// levels' availability to be recomputed.
    void GiveUserUnit(const UserUnitAsset& unit);
    void SaveWarleaders();

    void CheckAndAddStartBuildings();
    void CheckAndAddStartUnits();
    UserBuildingsAsset InitUserStartBuildings() const;
    UserUnitsAsset InitUserStartUnits() const;
    /// A level-1 warleader for each id, in id order; one whose configuration is missing or has
    /// no levels is left out with an error.
    UserWarleaders InitStartWarleaders() const;

    const WarleadersConfig* Config() const { return _warleadersConfig.get(); }

    /// Called after a unit was opened, to recompute which building levels are available; the
    /// game context installs it. Until then a grant only says so in the log.
    static void SetBuildingsAvailabilityUpdater(std::function<void()> updater);
    static void ResetBuildingsAvailabilityUpdater();

private:
    UserWarleaders BuildStoredWarleaders(const WarleadersData& stored);

    Services::PlayerProgressService _playerProgressService;
    UserBuildingsAsset _userBuildingsAsset;
    UserUnitsAsset _userUnitsAsset;
    UserWarleaders _userWarleaders;
    std::shared_ptr<const WarleadersConfig> _warleadersConfig;
    std::vector<Torvane::Config::BuildingType> _startBuildings;
    std::vector<Data::UnitType> _startUnits;
};

}  // namespace Torvane::Warleaders
