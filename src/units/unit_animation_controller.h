#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/delegate.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "data/stat.h"

namespace Torvane::Engine {
class Animator;
}

namespace Torvane::Config {
class BaseUnitConfig;
}

namespace Torvane {

class Unit;

/// Plays the unit's walk and attack animations at the speeds of its stats and reports the
/// hit and the end of the attack animation back to the unit. When it wakes it binds its
/// three animation-event entry points ("AttackAnimCallback", "AttackAnimEndCallback",
/// "AnimAttackCallback") on its animator, so templates only place the events in the clips.
class UnitAnimationController : public Engine::Behaviour {
public:
    using Callback = Engine::Delegate<void()>;

    Engine::Event<> OnAttackAnimationHit;  // from AnimAttackCallback; nobody listens
    Engine::Event<> OnAttackAnimationEnd;  // never raised

    // Editor fields.
    Unit* unit = nullptr;
    Engine::Animator* animator = nullptr;
    const Config::BaseUnitConfig* unitConfig = nullptr;  // not read
    float walkAnimationSpeedFactor = 0.3f;

    /// Stores both callbacks (each runs at most once, and only while the unit is alive) and
    /// sets the "Attack" trigger.
    void Attack(Callback attackCallback, Callback attackEndCallback);
    void PauseAnimations();
    void ContinueAnimationsAfterPause();
    /// Sets "Speed".
    void UpdateSpeed(float speed);

    // Animation-event entry points.
    void AttackAnimCallback();
    void AttackAnimEndCallback();
    void AnimAttackCallback();

    bool Paused() const { return paused; }
    bool HasPendingAttack() const { return static_cast<bool>(attackCallback) || static_cast<bool>(attackEndCallback); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnUnitKilled();
    void OnUnitReset();
    void OnStatChanged(const Stat& stat);
    Stat RequireStat(Data::StatType type) const;

    Callback attackCallback;
    Callback attackEndCallback;
    Stat attackSpeed;
    Stat speed;
    bool paused = false;
    Engine::RoutineHandle waitUnPauseForCallbackRoutine;  // never started
};

}  // namespace Torvane
