/*
 * Schedules the removal of a stat modifier after a fixed delay. Init checks the duration, then
 * hands a plain copy of the modifier to the target: UnitStats runs its own removal, another
 * affectable gets a task on its component.
 */
#include "units/stat_temporary_modifier.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/behaviour.h"
#include "engine/core/task.h"
#include "units/i_affectable.h"
#include "units/unit_stats.h"

namespace Torvane {

namespace {

// Handle and modifier are taken by value, so the task does not depend on the object that started
// it; the handle is resolved after the wait because the target may be gone.
Engine::Task RemoveLater(Engine::Ref<IAffectable> target, StatModifier modifier, int milliseconds) {
    co_await Engine::Tasks::Delay(milliseconds);
    if (IAffectable* live = target.Get()) live->RemoveStatModifier(modifier);
}

}  // namespace

int StatTemporaryModifier::DelayMilliseconds(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("StatTemporaryModifier::Init: duration must be a finite number of seconds, at least 0");
    // In float, as the duration is stored: 0.7 s is 700 ms, not 699.
    const float ms = seconds * 1000.0f;
    // The int limit becomes 2147483648 as a float, so >= turns away the first value that would not
    // fit the cast.
    if (ms >= static_cast<float>(std::numeric_limits<int>::max()))
        throw std::invalid_argument("StatTemporaryModifier::Init: duration is too long");
    return static_cast<int>(ms);
}

void StatTemporaryModifier::Init(IAffectable& target, float seconds) {
    // Computed first: a bad duration throws before any field changes.
    const int milliseconds = DelayMilliseconds(seconds);
    auto* owner = dynamic_cast<Engine::Behaviour*>(&target);
    if (!owner) throw std::invalid_argument("StatTemporaryModifier::Init: affectable is not a scene component");
    affectable = Engine::Ref<IAffectable>(&target);
    duration = seconds;
    const StatModifier plain(statType, modifierType, value);
    if (auto* stats = dynamic_cast<UnitStats*>(&target))
        stats->RemoveAfter(plain, milliseconds);
    else
        owner->StartTask(RemoveLater(affectable, plain, milliseconds));
}

}  // namespace Torvane
