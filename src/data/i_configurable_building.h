#pragma once

namespace Torvane::Config {

class BaseBuildingConfig;

/// What a building configuration's factory calls on the building it instantiated: make it a
/// level-1 building of `config`. The building class implements it (buildings are not pooled).
class IConfigurableBuilding {
public:
    virtual ~IConfigurableBuilding() = default;
    virtual void Init(const BaseBuildingConfig& config) = 0;
};

}  // namespace Torvane::Config
