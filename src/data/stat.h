#pragma once

#include <vector>

#include "data/stat_type.h"
#include "data/stat_modifier.h"

namespace Torvane {

/// One named number of a unit, always copied by value. Configurations store Type and Value.
struct Stat {
    Data::StatType Type = Data::StatType::Health;
    float Value = 0;
    float startValue = 0;                // what Reset returns to
    std::vector<StatModifier> modifiers;  // no game rule reads it

    Stat() = default;
    Stat(float value, Data::StatType type) : Type(type), Value(value), startValue(value) {}

    /// The current value becomes the one Reset returns to.
    void Init() { startValue = Value; }
    /// Back to the start value, with no modifiers.
    void Reset();
};

}  // namespace Torvane
