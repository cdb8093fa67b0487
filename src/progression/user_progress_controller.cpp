/*
 * Holds the player's warleaders, opened buildings and opened units in memory and writes them
 * through the progress service. Innitialize comes first: it loads or creates the three records,
 * repairs stored warleaders against the configuration and tops up the start entries. After that
 * the Give methods change the memory copy and then save the whole record concerned. Opening a new
 * unit also runs a callback that is shared by all controllers.
 */
#include "progression/user_progress_controller.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "analytics/analytics_service.h"
#include "engine/core/debug.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Warleaders {

using Torvane::Config::BuildingType;
using Torvane::Data::UnitType;

namespace {

// One updater for the whole program, created on first use, so it can be installed before any
// controller exists and does not depend on the order in which statics are initialized.
std::function<void()>& BuildingsAvailabilityUpdater() {
    static std::function<void()> updater;
    return updater;
}

// Ids count from 0 and names from 1, so id 0 reads "Warleader1".
std::string NameOf(WarleaderId id) { return "Warleader" + std::to_string(static_cast<int>(id) + 1); }

std::string NameOf(Race race) {
    auto name = Engine::XmlSerializer::EnumName(race);
    return name ? std::string(*name) : std::to_string(static_cast<int>(race));
}

// A configuration without levels is refused because a warleader starts at level 1, and the level
// repair in BuildStoredWarleaders needs a count of at least 1.
bool Playable(const std::shared_ptr<const WarleaderConfig>& config) { return config && !config->Levels.empty(); }

}  // namespace

// These lists serve new and existing players alike: they make up the first records, and
// Innitialize also grants whatever an older record lacks. A type added here therefore reaches
// everyone on their next load.
UserProgressController::UserProgressController()
    : _startBuildings{BuildingType::Tent, BuildingType::GryphonAviary, BuildingType::Graveyard,
                      BuildingType::SpiritTower, BuildingType::AxeBarrack},
      _startUnits{UnitType::Angel1,  UnitType::AxeGirl1,  UnitType::Skeleton1,
                  UnitType::Gryphon1, UnitType::Knight1,   UnitType::Death1,
                  UnitType::Ballista1, UnitType::FallenSoul1, UnitType::Ghost1} {}

void UserProgressController::Innitialize(std::shared_ptr<const WarleadersConfig> config) {
    // Checked before any member is touched, so a failed call leaves the controller as it was.
    if (!config) throw std::invalid_argument("UserProgressController::Innitialize: config is null");
    _playerProgressService = Services::PlayerProgressService();
    _warleadersConfig = std::move(config);
    std::optional<UserBuildingsAsset> buildings = _playerProgressService.GetUserBuildings();
    std::optional<UserUnitsAsset> units = _playerProgressService.GetUserUnits();
    std::optional<WarleadersData> warleaders = _playerProgressService.GetWarleaders();

    // Each record is judged on its own: a missing building list is created afresh without
    // resetting units or warleaders.
    if (buildings) {
        _userBuildingsAsset = std::move(*buildings);
    } else {
        _userBuildingsAsset = InitUserStartBuildings();
        _playerProgressService.SaveBuildings(_userBuildingsAsset);
    }
    if (units) {
        _userUnitsAsset = std::move(*units);
    } else {
        _userUnitsAsset = InitUserStartUnits();
        _playerProgressService.SaveUnits(_userUnitsAsset);
    }
    _userWarleaders = warleaders ? BuildStoredWarleaders(*warleaders) : InitStartWarleaders();

    // Must follow BuildStoredWarleaders, which backs up the stored text when it had to repair
    // something; saving earlier would overwrite that text before it was copied.
    SaveWarleaders();
    // Changes nothing for lists just created from the start entries. For an older list, each
    // missing type is appended and saved separately.
    CheckAndAddStartBuildings();
    CheckAndAddStartUnits();
}

// Turns stored data into live warleaders in two passes: first the stored entries, repaired or
// dropped, then the ids that are still absent. Each deviation is collected in faults, so one
// backup and one log entry cover the whole load.
UserWarleaders UserProgressController::BuildStoredWarleaders(const WarleadersData& stored) {
    UserWarleaders out;
    std::vector<std::string> faults;
    for (const WarleaderData& data : stored.Warleaders) {
        std::shared_ptr<const WarleaderConfig> config = SharedWarleaderConfig(_warleadersConfig, data.Id);
        if (!Playable(config)) {
            faults.push_back("id " + std::to_string(static_cast<int>(data.Id)) +
                             " has no configured levels and was left out");
            continue;
        }
        WarleaderData fixed = data;
        const int count = static_cast<int>(config->Levels.size());
        // Levels count from 1 to the number configured: with 10 levels, a stored 0 becomes 1 and a
        // stored 12 becomes 10. Only the level is changed; experience and id stay as stored.
        if (data.Level < 1 || data.Level > count) {
            fixed.Level = data.Level < 1 ? 1 : count;
            faults.push_back(NameOf(data.Id) + " level " + std::to_string(data.Level) + " lies outside 1 to " +
                             std::to_string(count) + " and was set to " + std::to_string(fixed.Level));
        }
        out.Warleaders.push_back(std::make_shared<Warleader>(std::move(config), fixed));
    }
    // Every race needs its warleader; one the record lacks starts afresh.
    for (WarleaderId id : kAllWarleaderIds) {
        bool present = false;
        for (const auto& warleader : out.Warleaders) present = present || warleader->Id() == id;
        if (present) continue;
        std::shared_ptr<const WarleaderConfig> config = SharedWarleaderConfig(_warleadersConfig, id);
        // Also stops an entry dropped in the first pass from coming back, since its configuration
        // is still unplayable.
        if (!Playable(config)) continue;  // InitStartWarleaders would leave it out as well
        faults.push_back(NameOf(id) + " was missing and starts at level 1");
        out.Warleaders.push_back(std::make_shared<Warleader>(std::move(config)));
    }
    if (!faults.empty()) {
        // The copy is made while the store still holds the original text; Innitialize saves the
        // repaired set after this method returns.
        const std::string backup = _playerProgressService.KeepOriginal(_playerProgressService.WarleaderKey());
        std::string list;
        for (const std::string& fault : faults) list += (list.empty() ? "" : "; ") + fault;
        Engine::Debug::LogError(
            "UserProgressController: the stored \"{}\" does not fit the warleaders configuration ({}); the original "
            "text is kept under \"{}\"",
            _playerProgressService.WarleaderKey(), list, backup);
    }
    return out;
}

// Hands out the live object, not a copy: changes made through it are stored at the next
// SaveWarleaders.
std::shared_ptr<Warleader> UserProgressController::GetUserWarleader(WarleaderId id) const {
    for (const auto& warleader : _userWarleaders.Warleaders)
        if (warleader->Id() == id) return warleader;
    return nullptr;
}

std::vector<UserBuildingAsset> UserProgressController::GetUserOpenedBuildings() const {
    return _userBuildingsAsset.OpenedBuildings;
}

std::vector<UserUnitAsset> UserProgressController::GetUserUnits() const { return _userUnitsAsset.OpenedUnits; }

void UserProgressController::GiveWarleaderExperience(WarleaderId id, int experience, bool& newLevelAchieved) {
    std::shared_ptr<Warleader> warleader = GetUserWarleader(id);
    if (!warleader)
        throw std::invalid_argument("UserProgressController::GiveWarleaderExperience: no warleader with id " +
                                    std::to_string(static_cast<int>(id)));
    // Sets newLevelAchieved, which decides below whether an event is sent. If it throws, for
    // example on a negative amount, neither the event nor the save happens.
    warleader->GiveExperience(experience, newLevelAchieved);
    if (newLevelAchieved && warleader->Config())
        AnalyticsService::SendEvent(NameOf(warleader->Config()->Race) + "_level_" + std::to_string(warleader->Level()) +
                                    "_achieved");
    // Saved even without a new level, since the experience has changed.
    SaveWarleaders();
}

void UserProgressController::GiveUserBuilding(const UserBuildingAsset& building) {
    // Opened types act as a set kept in a list: a repeat returns before anything is appended or
    // saved.
    for (const UserBuildingAsset& opened : _userBuildingsAsset.OpenedBuildings)
        if (opened.BuildingType == building.BuildingType) return;
    _userBuildingsAsset.OpenedBuildings.push_back(building);
    _playerProgressService.SaveBuildings(_userBuildingsAsset);
}

void UserProgressController::GiveUserUnit(const UserUnitAsset& unit) {
    for (const UserUnitAsset& opened : _userUnitsAsset.OpenedUnits)
        if (opened.UnitType == unit.UnitType) return;
    _userUnitsAsset.OpenedUnits.push_back(unit);
    _playerProgressService.SaveUnits(_userUnitsAsset);
    // Runs after the unit has been added and saved, so a recomputation that reads the opened units
    // finds the new one. A unit that was already open returned above and triggers nothing.
    if (BuildingsAvailabilityUpdater())
        BuildingsAvailabilityUpdater()();
    else
        Engine::Debug::Log("UserProgressController: no game context to recompute the building levels' availability");
}

// Rebuilds the record from the live warleaders, so one that was left out on loading disappears
// from the store too. The braces fill WarleaderData by position: experience, level, id.
void UserProgressController::SaveWarleaders() {
    WarleadersData data;
    for (const auto& warleader : _userWarleaders.Warleaders)
        data.Warleaders.push_back({warleader->Experience(), warleader->Level(), warleader->Id()});
    _playerProgressService.SaveWarleaders(data);
}

void UserProgressController::CheckAndAddStartBuildings() {
    for (BuildingType type : _startBuildings) GiveUserBuilding({type});
}

void UserProgressController::CheckAndAddStartUnits() {
    for (UnitType type : _startUnits) GiveUserUnit({type});
}

UserBuildingsAsset UserProgressController::InitUserStartBuildings() const {
    UserBuildingsAsset asset;
    for (BuildingType type : _startBuildings) asset.OpenedBuildings.push_back({type});
    return asset;
}

UserUnitsAsset UserProgressController::InitUserStartUnits() const {
    UserUnitsAsset asset;
    for (UnitType type : _startUnits) asset.OpenedUnits.push_back({type});
    return asset;
}

// Only builds the set and stores nothing itself; Innitialize saves the result right after.
UserWarleaders UserProgressController::InitStartWarleaders() const {
    UserWarleaders out;
    for (WarleaderId id : kAllWarleaderIds) {
        std::shared_ptr<const WarleaderConfig> config = SharedWarleaderConfig(_warleadersConfig, id);
        if (!Playable(config)) {
            Engine::Debug::LogError("UserProgressController: the warleaders configuration has no levels for {}; "
                                    "that warleader is not available",
                                    NameOf(id));
            continue;
        }
        out.Warleaders.push_back(std::make_shared<Warleader>(std::move(config)));
    }
    return out;
}

// Replaces any earlier updater; passing an empty function has the same effect as the reset below.
void UserProgressController::SetBuildingsAvailabilityUpdater(std::function<void()> updater) {
    BuildingsAvailabilityUpdater() = std::move(updater);
}

// Call this before anything the installed function refers to is destroyed, because the static
// holder outlives the controllers and would still call it on the next new unit.
void UserProgressController::ResetBuildingsAvailabilityUpdater() { BuildingsAvailabilityUpdater() = nullptr; }

}  // namespace Torvane::Warleaders
