#pragma once

#include <map>

#include "data/building_limit_config.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "data/team.h"

namespace Torvane {

/// Counts the standing buildings of each side for the battle interface's label of placed
/// against allowed buildings. No limit is enforced. Registered in the battle's registry
/// when created.
class BuildingsLimitManager : public Engine::Behaviour {
public:
    Engine::Event<> UserTryWithMaximum;  // nothing raises it
    Engine::Event<> UserUpdateLabel;     // the user's count or a destruction changed the label

    Torvane::BuildingLimitConfig buildingLimitConfig;  // editor: maxBuildingsPerTeam is the number shown

    const Torvane::BuildingLimitConfig& BuildingLimitConfig() const { return buildingLimitConfig; }

    void Awake() override;

    /// +1 for the side; the user's label updates.
    void AddBuilding(Torvane::Team team);
    /// -1 for a known side whose count is above 0, and the label updates; else nothing.
    void DeleteBuilding(Torvane::Team team);
    /// Always true: the limit is shown, not enforced.
    bool CanBuild(Torvane::Team team) const;
    int BuildingsCount(Torvane::Team team) const;

private:
    std::map<Torvane::Team, int> buildingsBuilt{{Torvane::Team::Team1, 0}, {Torvane::Team::Team2, 0}};
};

}  // namespace Torvane
