#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "units/i_damageable.h"

namespace Torvane {
class Unit;
}

namespace Torvane::Skills {

/// The part of a unit that turns an attack into effects on its target. Each skill takes the
/// stats it needs from the unit at Init; the unit sets the target before every Execute.
class Skill : public Engine::Behaviour {
public:
    virtual void Init(Unit& owner) { unit = &owner; }
    virtual void Execute() = 0;
    void SetTarget(IDamageable* newTarget) { target = newTarget; }
    IDamageable* Target() const { return target.Get(); }
    Unit* Owner() const { return unit; }

protected:
    Unit* unit = nullptr;              // the owner, on the same object tree
    Engine::Ref<IDamageable> target;  // may die between attacks
};

}  // namespace Torvane::Skills
