#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane {
class BuildingBehavior;
}

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane::Core::EventsBus::Events {

/// The user has pressed a build button: the building to put in their hand.
class BuildingChosenEvent : public EventBase {
public:
    explicit BuildingChosenEvent(Torvane::Config::BaseBuildingConfig& buildingConfig)
        : buildingConfig(&buildingConfig) {}

    Torvane::Config::BaseBuildingConfig* buildingConfig;  // an asset: lives for the whole run

    /// Creates a new building from the configuration on every call and answers its
    /// behaviour; null (the factory has logged why) when nothing could be made.
    Torvane::BuildingBehavior* GetBehavior() const;
};

}  // namespace Torvane::Core::EventsBus::Events
