#pragma once

#include "player/spell.h"

namespace Torvane::Engine {
class Prefab;
}

namespace Torvane {
class EffectsConfig;
}

namespace Torvane::Config {
class UnitDefensEffectConfig;
}

namespace Torvane::Spells {

/// Raises the armour of the user's units around the point by `damage` for `duration`
/// seconds; each protected unit shows a shield. Units arriving later get nothing.
class DefenseSpell : public Spell {
public:
    DefenseSpell() : Spell(Data::SpellType::Defense) {}

    // Editor fields.
    const Engine::Prefab* radiusAffectorTemplate = nullptr;      // a RadiusAffector
    const EffectsConfig* effectsConfig = nullptr;                // not read
    const Engine::Prefab* defenseSpellEffectTemplate = nullptr;  // a DefenseSpellEffect
    Config::UnitDefensEffectConfig* unitDefensEffectConfig = nullptr;  // the shield on each unit

    static constexpr float kFlashDuration = 1.0f;  // seconds of the flash at the point

    /// False when not ready or without a usable affector template. The flash and the
    /// shields are looks: missing ones are logged and the bonus still applies.
    bool TryCast(Engine::Vector3 targetPoint, Torvane::Team affectTeam) override;
};

}  // namespace Torvane::Spells
