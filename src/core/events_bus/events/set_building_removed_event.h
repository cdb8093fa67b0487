#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane {

/// A slot of the in-game building set gave up its building (null: the slot was empty).
class SetBuildingRemovedEvent : public Core::EventsBus::EventBase {
public:
    explicit SetBuildingRemovedEvent(Torvane::Config::BaseBuildingConfig* buildingConfig)
        : buildingConfig(buildingConfig) {}

    Torvane::Config::BaseBuildingConfig* buildingConfig;  // an asset, or null
};

}  // namespace Torvane
