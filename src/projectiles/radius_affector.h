#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "data/stat_modifier.h"

namespace Torvane::Core {
class IGamePauseState;
}

namespace Torvane {
class IDamageable;
class UnitDiedEvent;
}  // namespace Torvane

namespace Torvane::Affectors {

/// The defence spell's bonus: one modifier put, at the moment of casting, on the player's
/// units around the affector, and taken off again after `Duration` seconds of unpaused time.
/// Units that arrive later get nothing; units that leave keep the bonus until it expires.
/// Afterwards the affector stays in the scene, inert.
class RadiusAffector : public Engine::Behaviour {
public:
    float Radius = 0.0f;
    float Duration = 0.0f;
    StatModifier statModifier;

    /// Puts `statModifier` on every Team1 unit within `Radius` (ground-plane distance, flying
    /// units included) that has a stat table, starts the expiry and answers those units
    /// (valid for the current call).
    std::vector<IDamageable*> Affect();

    /// Units that still carry the bonus record of this affector.
    std::size_t TargetCount() const { return targets.size(); }
    bool Expired() const { return expired; }

    void Awake() override;
    void OnDestroy() override;

private:
    struct Target {
        Engine::Ref<IDamageable> target;
        bool applied = false;  // the modifier went on and is ours to take off
    };

    Engine::Routine Expire();
    void RemoveModifier();
    void OnUnitDied(const UnitDiedEvent& event);
    void Unsubscribe();

    std::vector<Target> targets;
    Engine::Ref<Core::IGamePauseState> gameController;
    bool subscribed = false;
    bool expired = false;
};

}  // namespace Torvane::Affectors
