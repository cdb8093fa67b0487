#pragma once

#include <vector>

#include "engine/core/task.h"
#include "player/spell.h"

namespace Torvane::Engine {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace Torvane::Engine

namespace Torvane {
class IDamageable;
}

namespace Torvane::Spells {

/// A volley: the arrows fall where the spell lands and, after `damageDelay` seconds of real
/// time, every unit of the affected side within `radius` (ground plane) takes `damage`.
class ArrowsSpell : public Spell {
public:
    ArrowsSpell() : Spell(Data::SpellType::Arrows) {}

    // Editor fields.
    std::vector<Engine::ParticleSystem*> effects;
    Engine::GameObject* origin = nullptr;  // the volley, in this object's tree
    Engine::Vector3 startOffset;
    Engine::AudioSource* hitAudio = nullptr;

    bool TryCast(Engine::Vector3 targetPoint, Torvane::Team affectTeam) override;

private:
    Engine::Task DamageLater(Engine::Vector3 point, Torvane::Team team);

    Torvane::Team teamCache = Torvane::Team::Team2;
    Engine::Vector3 targetPointCache;
    std::vector<IDamageable*> hits;  // reused between volleys
};

}  // namespace Torvane::Spells
