#pragma once

#include <vector>

#include "audio/audio_name.h"
#include "data/spell_type.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "data/team.h"

namespace Torvane::Engine {
class ParticleSystem;
}

namespace Torvane {

class AudioManager;
class UnitManager;

namespace Data {
struct SpellConfigData;
}

/// An older spell base with one operation and no implementations; the battle's spells
/// derive from Spells::Spell.
class Spell : public Engine::Behaviour {
public:
    virtual void Execute() = 0;
};

}  // namespace Torvane

namespace Torvane::Spells {

/// One of the user's spells, a scene component under the battle's SpellsHolder. Its numbers
/// come from the current game configuration when it is created; the visual parts are set by
/// its template. A successful cast starts the cooldown (game time).
class Spell : public Engine::Behaviour {
public:
    int manaCost = 0;
    float cooldown = 0.0f;     // seconds of game time
    float radius = 0.0f;       // world units
    float clearDelay = 0.0f;   // not read
    float damage = 0.0f;
    float damageDelay = 0.0f;  // seconds
    float duration = 0.0f;     // seconds
    Data::SpellType spellType;

    float Cooldown() const { return cooldown; }
    float Radius() const { return radius; }
    int ManaCost() const { return manaCost; }
    Data::SpellType SpellType() const { return spellType; }
    bool Ready() const { return ready; }

    /// False when the spell is not ready or finds nothing to act on; true when cast.
    virtual bool TryCast(Engine::Vector3 targetPoint, Torvane::Team affectTeam) = 0;
    /// Not ready until `cooldown` seconds of game time have passed.
    void StartCooldown();
    /// Takes the document's numbers: Cooldown, Damage, DamageDelay, Duration, Range as the
    /// radius, ManaCost and SpellType.
    void SetStats(const Data::SpellConfigData& config);

    /// Takes the audio manager and the first record of the current game configuration
    /// that has this spell's type.
    void Awake() override;

protected:
    explicit Spell(Data::SpellType ownType) : spellType(ownType), ownType(ownType) {}

    void Play(AudioName sound);
    /// Clears, rewinds and plays each system (its object is switched on first).
    static void Replay(const std::vector<Engine::ParticleSystem*>& effects);
    /// The match's unit registry, looked up when asked for the first time.
    UnitManager* Units();
    /// The side whose registry queries answer `affected` (the registry answers enemies).
    static Torvane::Team AskingSide(Torvane::Team affected);

    bool ready = true;
    Engine::Ref<AudioManager> audioManager;

private:
    Engine::Routine CooldownRoutine();

    Data::SpellType ownType;
    Engine::Ref<UnitManager> unitManager;
    Engine::RoutineHandle cooldownRoutine;
};

}  // namespace Torvane::Spells
