#pragma once

#include "player/spell.h"

namespace Torvane::Engine {
class Prefab;
}

namespace Torvane::Spells {

/// A corruption cloud at the point: every `damageDelay` seconds for `duration` seconds,
/// each unit of the affected side within `radius` takes `damage`.
class CoruptionSpell : public Spell {
public:
    CoruptionSpell() : Spell(Data::SpellType::Coruption) {}

    // Editor fields.
    const Engine::Prefab* periodicAreaAffector = nullptr;  // a PeriodicAreaAffector
    Engine::Vector3 startOffset;

    /// False when not ready or without a usable template.
    bool TryCast(Engine::Vector3 targetPoint, Torvane::Team affectTeam) override;
};

}  // namespace Torvane::Spells
