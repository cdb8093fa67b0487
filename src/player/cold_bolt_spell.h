#pragma once

#include "engine/core/ref.h"
#include "player/spell.h"

namespace Torvane::Engine {
class Prefab;
}

namespace Torvane::Spells {

/// Freezes the computer's building or castle nearest to the point (at most `radius` away):
/// it stops working for `duration` seconds and takes `damage` every `damageDelay` seconds.
/// Over no enemy building the spell is not cast.
class ColdBoltSpell : public Spell {
public:
    ColdBoltSpell() : Spell(Data::SpellType::Ice) {}

    // Editor fields.
    const Engine::Prefab* coldTemplate = nullptr;  // a BuildingStopAffect
    Engine::Vector3 startOffset;                   // not read

    /// False when not ready, over no enemy building, or without a usable template.
    bool TryCast(Engine::Vector3 targetPoint, Torvane::Team affectTeam) override;

    void Start() override;

private:
    Torvane::Team teamCache = Torvane::Team::Team2;
    Engine::Vector3 targetPointCache;
};

}  // namespace Torvane::Spells
