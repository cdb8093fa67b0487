#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "player/spell.h"

namespace Torvane::Engine {
class GameObject;
class ParticleSystem;
}  // namespace Torvane::Engine

namespace Torvane {
class IDamageable;
}

namespace Torvane::Spells {

/// Strikes the computer's unit nearest to the point (at most `radius` away, fliers
/// included): the bolt follows it, and after `damageDelay` seconds of real time it takes
/// `damage`. With no unit in range the bolt strikes the ground and hurts nobody.
class LighthingSpell : public Spell {
public:
    LighthingSpell() : Spell(Data::SpellType::Lightninging) {}

    // Editor fields.
    std::vector<Engine::ParticleSystem*> effects;
    Engine::GameObject* origin = nullptr;  // the bolt, in this object's tree
    Engine::Vector3 startOffset;
    float soundDelay = 0.5f;  // seconds of real time before the thunder

    bool TryCast(Engine::Vector3 targetPoint, Torvane::Team affectTeam) override;

    IDamageable* CurrentTarget() const { return currentTarget.Get(); }
    bool CastingOnTarget() const { return castingOnTarget; }

    void Start() override;
    void Update() override;

private:
    Engine::Task ThunderLater();
    Engine::Task DamageLater(Engine::Ref<IDamageable> target);

    Torvane::Team teamCache = Torvane::Team::Team2;
    Engine::Vector3 targetPointCache;
    Engine::Ref<IDamageable> currentTarget;
    bool castingOnTarget = false;
};

}  // namespace Torvane::Spells
