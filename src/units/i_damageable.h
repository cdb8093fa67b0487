#pragma once

#include "units/target_type.h"
#include "data/team.h"

namespace Torvane::Engine {
class Transform;
}

namespace Torvane {

class IAffectable;

/// Anything that can be targeted and damaged: units, buildings, castles. Holders keep it as
/// Engine::Ref<IDamageable>, since targets die and their objects are pooled.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual Torvane::Team Team() const = 0;
    /// The stat table spells and affectors may change; null for buildings and castles.
    virtual IAffectable* Affectable() = 0;
    virtual float MaxHp() const = 0;
    virtual float HP() const = 0;
    virtual bool Alive() const = 0;
    virtual TargetType Type() const = 0;
    /// The point attackers aim at and measure distance to.
    virtual Engine::Transform& ViewTransform() = 0;
    virtual void TakeDamage(float damage) = 0;
};

}  // namespace Torvane
