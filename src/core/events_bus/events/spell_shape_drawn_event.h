#pragma once

#include <utility>
#include <vector>

#include "core/events_bus/event_base.h"
#include "engine/math/vector3.h"

namespace Torvane::Core::EventsBus::Events {

/// A stroke drawn for a spell, as world points.
class SpellShapeDrawnEvent : public EventBase {
public:
    explicit SpellShapeDrawnEvent(std::vector<Engine::Vector3> points) : Points(std::move(points)) {}

    std::vector<Engine::Vector3> Points;
};

}  // namespace Torvane::Core::EventsBus::Events
