#pragma once

#include <vector>

#include "data/race.h"

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane {

class BuildingSet;

/// Where a race's standard building list comes from: the race service implements it and
/// sits in the global registry.
class IStandartBuildingsProvider {
public:
    virtual ~IStandartBuildingsProvider() = default;
    /// The buildings of the race's global set, in the set's order.
    virtual std::vector<Config::BaseBuildingConfig*> GetStandartBuildings(Torvane::Race race) = 0;
};

/// Stores and restores, per race, which three buildings of the race's standard list the
/// user has chosen for battle, as {"indexes":[i,j,k]} under "<Race>BuildingIndexes".
class BuildingSetService {
public:
    /// Takes the standard lists from the provider in the global registry at each call.
    BuildingSetService() = default;
    /// Takes the standard lists from `provider`, which must outlive the service.
    explicit BuildingSetService(IStandartBuildingsProvider& provider) : provider(&provider) {}

    /// The stored set, in the standard list's order (not the stored order); an index stored
    /// twice gives the building twice, one outside the list nothing. No record, or a record
    /// that cannot be read, gives the first three buildings.
    std::vector<Config::BaseBuildingConfig*> GetIngameBuildingConfigs(Torvane::Race race) const;
    /// Stores the set; buildings are matched to the standard list by asset name, and one
    /// that is not in it is stored as index 0. Throws std::invalid_argument when
    /// `buildingConfigs` holds fewer than three buildings or a missing one.
    void SetInGameBuildingConfigs(const std::vector<Config::BaseBuildingConfig*>& buildingConfigs,
                                  Torvane::Race race) const;
    /// False when the set is missing, has two buildings or fewer, or has a missing one.
    static bool HasData(const BuildingSet* buildingSet);

private:
    std::vector<Config::BaseBuildingConfig*> StandartBuildings(Torvane::Race race) const;

    IStandartBuildingsProvider* provider = nullptr;
};

}  // namespace Torvane
