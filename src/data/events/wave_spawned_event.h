#pragma once

#include "core/events_bus/event_base.h"
#include "data/wave_event_data.h"

namespace Torvane::Core::EventsBus::Events {

/// A wave of a campaign level has started spawning.
class WaveSpawnedEvent : public EventBase {
public:
    explicit WaveSpawnedEvent(const Torvane::Data::WaveEventData& wave) : WaveEventData(&wave) {}
    const Torvane::Data::WaveEventData* WaveEventData;  // alive while the event is delivered
};

}  // namespace Torvane::Core::EventsBus::Events
