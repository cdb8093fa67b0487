#pragma once

#include "engine/core/ref.h"
#include "data/stat_modifier.h"

namespace Torvane {

class IAffectable;

/// A stat modifier that takes itself back after a real-time delay (pause and time scale do
/// not stretch it). A value: the running expiry belongs to the affectable's component, so it
/// dies with that object and is dropped when the unit is initialised for a new life.
class StatTemporaryModifier : public StatModifier {
public:
    Engine::Ref<IAffectable> affectable;
    float duration = 0;  // seconds

    StatTemporaryModifier() = default;
    StatTemporaryModifier(Data::StatType type, ModifierType kind, float amount) : StatModifier(type, kind, amount) {}

    /// Stores both and starts the expiry: after duration x 1000 milliseconds, truncated, the
    /// modifier is removed from `target`. It does not add the modifier: the caller adds it to
    /// the same affectable. Throws std::invalid_argument for a negative or non-finite
    /// duration, or an affectable that is not a scene component.
    void Init(IAffectable& target, float seconds);

    /// The delay Init waits, in whole milliseconds.
    static int DelayMilliseconds(float seconds);
};

}  // namespace Torvane
