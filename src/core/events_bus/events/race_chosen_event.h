#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane {

class RaceConfig;

/// The user has chosen a race in the menu.
class RaceChosenEvent : public Core::EventsBus::EventBase {
public:
    RaceChosenEvent() = default;

    const RaceConfig* UserRaceConfig() const { return userRaceConfig; }
    void SetUserConfig(const RaceConfig* config) { userRaceConfig = config; }

private:
    const RaceConfig* userRaceConfig = nullptr;  // an asset: lives for the whole run
};

}  // namespace Torvane
