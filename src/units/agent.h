#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "data/stat.h"

namespace Torvane::Engine {
class Transform;
}

namespace Torvane {

class Unit;

/// A unit's movement: walks it where the controller wants, stops it, turns it to face its
/// target. Two kinds exist: one on the grid path mover, one on the navigation-mesh agent.
class Agent : public Engine::Behaviour {
public:
    /// Current speed (length of the velocity).
    virtual float Speed() const = 0;
    virtual bool IsStopped() const = 0;
    /// Takes the unit's Speed stat (required: throws when missing).
    virtual void Init(Unit& owner);
    virtual void MoveTo(Engine::Vector3 position) = 0;
    /// Turns towards the target over about a second, following it as it moves.
    virtual void LookAt(Engine::Transform& targetTransform);
    virtual void Stop() = 0;
    virtual void Disable() = 0;
    virtual void Enable() = 0;

    void StopLookAtTarget();
    void RotateTowards(Engine::Transform& targetTransform);

protected:
    Stat speed;
    float rotateSpeed = 1.0f;
    Unit* unit = nullptr;  // the owner, on the same object tree

private:
    Engine::Routine RotateTowardsRoutine(Engine::Ref<Engine::Transform> targetTransform);
    Engine::RoutineHandle rotateTowardsRoutine;
};

}  // namespace Torvane
