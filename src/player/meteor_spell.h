#pragma once

#include <vector>

#include "player/spell.h"

namespace Torvane {
class IDamageable;
class MeteorProjectileConfig;
}  // namespace Torvane

namespace Torvane::Projectiles {
class Projectile;
}

namespace Torvane::Spells {

/// A falling rock: launched from above the point, and on impact every unit of the affected
/// side within `radius` of the rock (ground plane) takes `damage`.
class MeteorSpell : public Spell {
public:
    MeteorSpell() : Spell(Data::SpellType::Meteor) {}

    // Editor fields.
    MeteorProjectileConfig* meteorConfig = nullptr;  // assets live for the whole run
    Engine::Vector3 startOffset;
    float offset = 0.0f;  // not read

    /// False, with an error, when the template has no meteor configuration.
    bool TryCast(Engine::Vector3 targetPoint, Torvane::Team affectTeam) override;

private:
    void OnMeteorHit(Projectiles::Projectile& meteor);

    std::vector<IDamageable*> hits;  // reused between impacts
};

}  // namespace Torvane::Spells
