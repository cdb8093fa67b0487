#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane {

class UnitManager;

/// Offers the battle's figures to the debug displays (Engine::DebugCounters): the living
/// units and the standing buildings of each side, and the projectiles in flight. They are
/// offered while the component is enabled and read only when shown.
class BattleDebugCounters : public Engine::Behaviour {
public:
    static constexpr const char* kUnits1 = "units Team1";
    static constexpr const char* kUnits2 = "units Team2";
    static constexpr const char* kBuildings1 = "buildings Team1";
    static constexpr const char* kBuildings2 = "buildings Team2";
    static constexpr const char* kProjectiles = "projectiles";

    void OnEnable() override;
    void OnDisable() override;

    /// Projectiles under way now.
    static int ProjectilesInFlight();

private:
    UnitManager* Registry();

    Engine::Ref<UnitManager> unitManager;
};

}  // namespace Torvane
