#pragma once

#include <cstdint>

#include "core/events_bus/event_base.h"

namespace Torvane {
class Ability;
}

namespace Torvane::Config {
enum class UnitKind : std::int32_t;
}

namespace Torvane {

/// A talent card was opened and drew a talent for a unit kind.
class AbilityGeneratedEvent : public Core::EventsBus::EventBase {
public:
    AbilityGeneratedEvent(const Ability* ability, Config::UnitKind unitKind) : ability(ability), unitKind(unitKind) {}

    const Ability* ability;     // the talent of the kind's new level; an asset, lives for the whole run
    Config::UnitKind unitKind;
};

}  // namespace Torvane
