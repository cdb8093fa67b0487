#pragma once

#include "core/i_pauseble.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/layer_mask.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "units/i_damageable.h"

namespace Torvane::Engine {
class AudioSource;
}

namespace Torvane::Core {
class IGamePauseState;
}

namespace Torvane {

class AttackingBuilding;
class UnitManager;

/// A tower's targeting and timing: every 0.1 s it picks the nearest enemy unit within the
/// building's attackRange (air units included) when it has none, attacks it whenever it is
/// in range and reloaded, and reloads for the current level's AttackDelay. Subclasses deliver
/// the blow from OnAttack. Towers attack units only.
class BuildingAttack : public Engine::Behaviour, public Core::IPauseble {
public:
    static constexpr float kTargetUpdateDelay = 0.1f;  // seconds between target searches

    Engine::Event<IDamageable&> OnAttack;

    // Editor fields (the tower's own object tree).
    AttackingBuilding* building = nullptr;
    Engine::AudioSource* audioSource = nullptr;  // the shot sound; may be absent

    void Pause() override { paused = true; }
    void UnPause() override { paused = false; }
    /// Called by the tower's Init: managers, enemy side, the target search, and the match's
    /// pause. Subclasses call it and subscribe their Attack to OnAttack.
    virtual void Init();

    IDamageable* CurrentTarget() const { return currentTarget.Get(); }
    bool ReadyToAttack() const { return readyToAttack; }
    bool Paused() const { return paused; }
    bool Searching() const { return Engine::RoutineScheduler::IsRunning(updateTargetRoutine); }
    Engine::LayerMask EnemyLayer() const { return enemyLayer; }
    /// The building configuration's attackRange; 0 without a building.
    float AttackRange() const;

protected:
    /// The attack decision, once a frame (subclasses call it from Update).
    void UpdateState();
    /// The side the tower fights for: its object's layer.
    Torvane::Team OwnTeam() const { return static_cast<Torvane::Team>(gameObject().layer()); }
    /// The tower's level (1 before Init), for the per-level arrays.
    int Level() const;
    /// The current level's Damage; 0 without a building.
    float LevelDamage() const;

    Engine::Ref<UnitManager> unitManager;

private:
    Engine::Routine UpdateTarget();
    Engine::Routine Reload();
    void StopTargetSearch();

    Engine::RoutineHandle updateTargetRoutine;
    Engine::Ref<IDamageable> currentTarget;
    bool readyToAttack = true;
    Engine::LayerMask enemyLayer;
    bool paused = false;
    Engine::Ref<Core::IGamePauseState> gameController;
};

}  // namespace Torvane
