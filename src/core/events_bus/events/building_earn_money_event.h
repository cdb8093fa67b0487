#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane {

/// An income tick: every standing building earns its income.
class BuildingEarnMoneyEvent : public Core::EventsBus::EventBase {};

}  // namespace Torvane
