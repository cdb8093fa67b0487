#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"
#include "units/i_damageable.h"

namespace Torvane {

class Building;
class BuildingStats;

/// The building as a target of units, projectiles and spells.
class DamageableBuilding : public Engine::Behaviour, public IDamageable {
public:
    // Editor fields (set by the template; same object tree).
    BuildingStats* stats = nullptr;
    Torvane::Building* building = nullptr;

    /// The side of the building's behaviour.
    Torvane::Team Team() const override;
    /// Buildings take no stat effects.
    IAffectable* Affectable() override { return nullptr; }
    float MaxHp() const override;
    float HP() const override;
    /// Standing: false from the moment of destruction.
    bool Alive() const override;
    TargetType Type() const override { return TargetType::Building; }
    Engine::Transform& ViewTransform() override { return transform(); }
    void TakeDamage(float damage) override;

    Engine::Vector3 ViewOffset() const { return Engine::Vector3::zero(); }
};

}  // namespace Torvane
