/*
 * Common base of the agents: takes the unit's Speed stat and turns the unit towards a target. A
 * turn is a routine spread over frames, and at most one runs at a time, since RotateTowards ends
 * the old one before starting the next.
 */
#include "units/agent.h"

#include <stdexcept>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "units/unit.h"
#include "units/unit_stats.h"

namespace Torvane {

void Agent::Init(Unit& owner) {
    unit = &owner;
    // A unit without stats is treated like one without a Speed stat: both end in the exception
    // below.
    const std::optional<Stat> speedStat = owner.stats ? owner.Stats().GetStat(Data::StatType::Speed) : std::nullopt;
    if (!speedStat)
        throw std::invalid_argument("Agent.Init: unit \"" + owner.gameObject().name + "\" has no Speed stat");
    speed = *speedStat;
}

void Agent::LookAt(Engine::Transform& targetTransform) { RotateTowards(targetTransform); }

void Agent::StopLookAtTarget() {
    if (rotateTowardsRoutine) StopCoroutine(rotateTowardsRoutine);
    rotateTowardsRoutine = {};
}

void Agent::RotateTowards(Engine::Transform& targetTransform) {
    StopLookAtTarget();
    // Routines cannot run on an inactive object; a unit there is not turning anyway.
    if (!gameObject().activeInHierarchy()) return;
    rotateTowardsRoutine = StartCoroutine(RotateTowardsRoutine(Engine::Ref<Engine::Transform>(targetTransform)));
}

Engine::Routine Agent::RotateTowardsRoutine(Engine::Ref<Engine::Transform> targetTransform) {
    float t = 0.0f;
    // The turn also ends when the unit dies.
    while (t < 1.0f && unit && unit->Alive()) {
        // Resolved anew each frame, as the target may go away during the turn.
        Engine::Transform* target = targetTransform.Get();
        if (!target) co_return;
        Engine::Vector3 direction = target->position() - transform().position();
        // Without the height difference the unit stays upright when the target stands higher or
        // lower.
        direction.y = 0.0f;
        // A target straight above or below gives no direction to face; the rotation is kept, but t
        // still advances.
        if (direction.sqrMagnitude() > 1e-12f) {
            const Engine::Quaternion facing = Engine::Quaternion::LookRotation(direction);
            // Each step starts from the current rotation, so the shares compound: with t at 0,
            // 0.25, 0.5 and 0.75, a 90 degree turn to a still target has about 8.4 degrees left at
            // the end.
            transform().SetRotation(Engine::Quaternion::Slerp(transform().rotation(), facing, t));
        }
        t += rotateSpeed * Engine::Time::deltaTime();
        co_await Engine::NextFrame();
    }
}

}  // namespace Torvane
