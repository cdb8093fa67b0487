#pragma once

#include "engine/core/game_object.h"
#include "engine/physics/sphere_collider.h"
#include "support/still_agent.h"
#include "units/damageable_unit.h"
#include "units/unit.h"
#include "units/unit_stats.h"

// The parts every hand-built unit of the tests and benchmarks has, wired the one way. No test
// framework here: the benchmarks use it too.
namespace Torvane::Testing {

/// What WireUnit added to a unit's root.
template <class TUnit, class TAgent, class TSkill>
struct UnitRig {
    UnitStats& stats;
    TAgent& agent;
    TUnit& unit;
    DamageableUnit& body;
    TSkill& skill;
    Engine::SphereCollider* collider;  // null unless asked for
};

/// The optional parts of a rig.
struct RigParts {
    bool collider = false;  // a sphere collider, which the unit switches on and off with its life
    /// Adds what the agent drives (a path mover, a navigation agent), just before the agent.
    void (*beforeAgent)(Engine::GameObject&) = nullptr;
};

/// Adds, in this order, the stats, the agent, the collider if asked, the unit, its damage
/// intake and its attack skill to `root`, and wires them to one another. Call it from a
/// template's builder (nothing wakes before the build is done); the caller adds the rest.
template <class TUnit = Unit, class TAgent = StillAgent, class TSkill = IdleSkill>
UnitRig<TUnit, TAgent, TSkill> WireUnit(Engine::GameObject& root, RigParts parts = {}) {
    auto& stats = root.AddComponent<UnitStats>();
    if (parts.beforeAgent) parts.beforeAgent(root);
    auto& agent = root.AddComponent<TAgent>();
    Engine::SphereCollider* collider = parts.collider ? &root.AddComponent<Engine::SphereCollider>() : nullptr;
    auto& unit = root.AddComponent<TUnit>();
    auto& body = root.AddComponent<DamageableUnit>();
    auto& skill = root.AddComponent<TSkill>();
    unit.stats = &stats;
    unit.agent = &agent;
    unit.collider = collider;
    unit.attackSkill = &skill;
    body.unit = &unit;
    body.unitStats = &stats;
    return {stats, agent, unit, body, skill, collider};
}

}  // namespace Torvane::Testing
