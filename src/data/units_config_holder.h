#pragma once

#include <vector>

#include "data/base_unit_config.h"
#include "engine/core/behaviour.h"

namespace Torvane {

/// A scene's list of unit configurations, reachable through I while the component lives.
class UnitsConfigHolder : public Engine::Behaviour {
public:
    /// The component woken last, or null once it is destroyed.
    static UnitsConfigHolder* I();

    std::vector<Config::BaseUnitConfig*> unitsConfig;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Torvane
