#pragma once

#include <memory>

#include "core/i_pauseble.h"
#include "data/i_configurable_unit.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "units/i_damageable.h"
#include "data/stat.h"

namespace Torvane::Engine {
class AudioClip;
class AudioSource;
class Collider;
class GameObject;
class Transform;
}  // namespace Torvane::Engine

namespace Torvane::Config {
class BaseUnitConfig;
}

namespace Torvane::Skills {
class Skill;
}

namespace Torvane {

class Agent;
class AudioManager;
class UnitAnimationController;
class UnitHealthBar;
class UnitStats;

/// The base of every unit kind: a pooled scene object that fights for one side. Its
/// controller decides where to go and whom to attack; the unit carries the commands out,
/// runs the attack cycle and its cool-down, dies, sinks and goes back to the pool.
///
/// The template wires the "editor" fields; they point into the unit's own object tree.
/// Inside classes with a Team() member the side's type is written Torvane::Team.
class Unit : public Engine::Behaviour, public Config::IConfigurableUnit, public Core::IPauseble {
public:
    Engine::Event<> OnInit;     // end of Init
    Engine::Event<> OnKilled;   // death
    Engine::Event<> OnReset;    // Reset
    Engine::Event<> OnAttaked;  // an attack has ended

    // Editor fields (set by the template).
    Agent* agent = nullptr;
    Engine::Collider* collider = nullptr;
    UnitAnimationController* animationController = nullptr;  // may be absent
    UnitStats* stats = nullptr;
    UnitHealthBar* healthBarCanvas = nullptr;
    Skills::Skill* attackSkill = nullptr;
    Engine::Transform* effectPoint = nullptr;
    Engine::AudioSource* hitSound = nullptr;     // attack start; also plays the death clip
    Engine::AudioSource* weaponSound = nullptr;  // attack end; may be absent
    std::shared_ptr<const Engine::AudioClip> deathClip;  // may be absent
    Engine::GameObject* unitView = nullptr;      // the visible model; may be absent
    float falldownSpeed = 10.0f;                 // sinking speed of the dead model, units per second
    float pitchRange = 0.0f;
    bool falldownView = false;
    Engine::Transform* weaponTransform = nullptr;
    Engine::GameObject* shadow = nullptr;        // shown while alive
    float destroyDelay = 3.0f;                   // seconds from death to the pool; 3 at every Init

    // IPauseble
    void Pause() override;
    void UnPause() override;

    void Awake() override;  // the when-created hook
    void Update() override;  // the fall-below-the-world safety net

    /// Sets the unit up completely for a new life (a pooled unit arrives with its last one).
    /// `level` is 1 from every caller and not read. Throws when a required stat is missing.
    void Init(const Config::BaseUnitConfig& config, Torvane::Team team, int level = 1) override;
    /// Passes the point to the agent at most once per 0.3 s; calls in between are ignored.
    virtual void MoveTo(Engine::Vector3 point);
    virtual void Stop();
    /// Starts an attack when both are alive and the unit is ready; otherwise only
    /// remembers the target (or, for a dead target, nothing).
    virtual void Attack(IDamageable& target);
    /// The hit of the attack: the skill executes against the target.
    virtual void PerformAttack(IDamageable& target);
    virtual void OnAttackEnd();
    virtual void Kill(bool isGivingMoney = true);
    virtual void Reset();

    bool Alive() const { return alive; }
    const Config::BaseUnitConfig* Config() const { return config; }
    float CurrentSpeed() const;
    UnitStats& Stats() const { return *stats; }
    Skills::Skill* AttackSkill() const { return attackSkill; }
    bool IsGivingMoney() const { return isGivingMoney; }
    Torvane::Team Team() const { return team; }
    bool ReadyToAttack() const { return readyToAttack; }
    Engine::Transform* EffectPoint() const { return effectPoint; }
    Engine::Transform* WeaponTransform() const { return weaponTransform; }
    bool Paused() const { return paused; }
    /// The unit's damage component, what target lists and attackers hold; null before Init.
    IDamageable* DamageBehaviour() const { return damageBehaviour; }
    /// The target of the latest attack command; null when none or dead.
    IDamageable* Target() const { return target.Get(); }

    void MakeAttackSound();
    void MakeHitSound();
    void MakeDeathSound();
    virtual void Evade() {}
    /// Damage x gold fraction, rounded half to even. Nothing pays it; kept for the design.
    int GetGoldPerHit() const;

protected:
    Torvane::Team team = Torvane::Team::Team1;
    const Config::BaseUnitConfig* config = nullptr;  // assets live for the whole run
    bool alive = true;
    bool readyToAttack = true;
    bool paused = false;
    bool isGivingMoney = false;
    Engine::Ref<IDamageable> target;

private:
    void OnUnitDamaged(const Stat& hpStat);
    void OnUnitStatChanged(const Stat& stat);
    void OnAttackAnimationHit();  // the hit callback handed to the animation controller
    Stat RequireStat(Data::StatType type) const;
    void RestoreHitClip();
    Engine::Routine StartAttackCooldown();
    Engine::Routine DelayUpdateTargetPosition();
    Engine::Routine DelayDisableHealthBar();
    Engine::Routine DelayChangeClip(std::shared_ptr<const Engine::AudioClip> previous);
    Engine::Routine Falldown();
    Engine::Routine DelayDestroy();
    void ReturnToPool();

    IDamageable* damageBehaviour = nullptr;
    Engine::Ref<AudioManager> audioManager;
    Engine::RoutineHandle attackCooldownRoutine;
    Engine::Ref<IDamageable> attackTarget;  // the target of the attack animation in progress
    std::shared_ptr<const Engine::AudioClip> clipToRestore;  // hitSound's clip while the death clip plays
    bool hitClipSwapped = false;
    Stat attackDelay;
    Stat damage;
    Engine::Vector3 viewHeight;
    float updateTargetPositionDelay = 0.3f;
    bool canUpdateTargetPosition = true;
};

}  // namespace Torvane
