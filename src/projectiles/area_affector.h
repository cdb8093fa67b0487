#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "data/stat.h"
#include "data/stat_modifier.h"
#include "data/team.h"

namespace Torvane::Engine {
class Collider;
class ParticleSystem;
}  // namespace Torvane::Engine

namespace Torvane::Core {
class IGamePauseState;
}

namespace Torvane {
class IAffectable;
}

namespace Torvane::Affectors {

/// An area (a trigger collider on the same object) that puts its stat modifiers on every unit
/// of `TargetTeam` inside it and takes them off when the unit leaves or the area ends. It
/// removes its object after `Duration` seconds of game time; while the match is paused its
/// clock stands still.
///
/// A unit that already carries a modifier of the same stat keeps only that one (one modifier
/// per stat is in force), and the area then takes nothing off it on the way out.
class AreaAffector : public Engine::Behaviour {
public:
    Torvane::Team TargetTeam = Torvane::Team::Team2;  // units of this side are affected
    std::vector<Stat> statsAffectors;                 // editor; not read
    std::vector<StatModifier> statModifiers;          // applied in order to every unit inside
    std::vector<Engine::ParticleSystem*> effects;     // editor; entries may be null

    static constexpr std::size_t kMaxModifiers = 64;  // what the per-unit record can hold

    float Duration() const { return duration; }
    /// Stores the lifetime and lets the particles live as long.
    void SetDuration(float seconds);
    /// Appends a modifier; only units that enter afterwards receive it. Throws
    /// std::invalid_argument beyond kMaxModifiers.
    void SetStatModifier(const StatModifier& statModifier);
    /// Every particle system of `effects` gets the area's duration as its start lifetime.
    void UpdateEffectDuration();
    /// Takes every modifier this area put on a unit off again and forgets the units.
    void RemoveAllModifiers();

    /// Units currently inside (of the target side).
    std::size_t AffectedCount() const;
    bool IsAffecting(const IAffectable& affectable) const;

    /// Whether adding `modifier` to `affectable` would put it in force: false when the unit
    /// has no such stat or already carries a modifier of it. Other affectables are trusted.
    static bool TakesModifier(IAffectable& affectable, const StatModifier& modifier);

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

protected:
    /// True while the match's game controller reports a pause.
    bool MatchPaused() const;
    /// Waits `seconds` of scaled time that passes while the match is not paused; at least
    /// one frame.
    Engine::Routine WaitGameSeconds(float seconds);

    float duration = 0.0f;

private:
    struct Affected {
        Engine::Ref<IAffectable> target;
        std::uint64_t applied = 0;  // bit i: statModifiers[i] went on and is ours to take off
        int contacts = 0;           // colliders of the unit inside the area
    };

    IAffectable* AffectableOf(Engine::Collider& other) const;
    Engine::Routine RemoveAfterDuration();

    std::vector<Affected> affectables;
    Engine::Ref<Core::IGamePauseState> gameController;
};

}  // namespace Torvane::Affectors
