#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane::Core::EventsBus::Events {

/// A building card was dropped on (or chosen for) a slot of the in-game building set.
class BuildingAddedToSetEvent : public EventBase {
public:
    explicit BuildingAddedToSetEvent(Torvane::Config::BaseBuildingConfig& buildingConfig, int index = 0)
        : buildingConfig(&buildingConfig), index(index) {}

    Torvane::Config::BaseBuildingConfig* buildingConfig;  // an asset: lives for the whole run
    int index;                                            // slot in the set
};

}  // namespace Torvane::Core::EventsBus::Events
