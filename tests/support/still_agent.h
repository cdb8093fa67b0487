#pragma once

#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "units/agent.h"
#include "units/skill.h"

// What a unit that stands where it was put and never strikes is made of. Shared by the tests
// and the benchmarks: no test framework here.
namespace Torvane::Testing {

/// An agent that never moves. It turns towards a target as every agent does, unless told not
/// to: turning runs a routine, which a benchmark that counts allocations may not want.
class StillAgent : public Agent {
public:
    float Speed() const override { return 0.0f; }
    bool IsStopped() const override { return true; }
    void MoveTo(Engine::Vector3) override {}
    void LookAt(Engine::Transform& targetTransform) override {
        if (turnsToTargets) Agent::LookAt(targetTransform);
    }
    void Stop() override {}
    void Disable() override {}
    void Enable() override {}

    bool turnsToTargets = true;
};

/// An attack skill that does nothing.
class IdleSkill : public Skills::Skill {
public:
    void Execute() override {}
};

}  // namespace Torvane::Testing
