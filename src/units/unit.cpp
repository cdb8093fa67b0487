/*
 * Runs a unit's life from Init to its return to the pool. Init readies the object for a new life
 * and sets up stats, agent and attack skill in that order. Attack starts a swing, the animation's
 * callbacks lead to PerformAttack and OnAttackEnd, and a cooldown then allows the next swing. Kill
 * marks the unit dead, announces it and starts the delayed routines, the last of which pools the
 * object. The flags alive, readyToAttack and paused are shared between these paths; the attack
 * cooldown and the removal countdown check paused frame by frame.
 */
#include "units/unit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "audio/audio_manager.h"
#include "audio/audio_name.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_died_event.h"
#include "core/i_game_pause_state.h"
#include "core/manager_lookup.h"
#include "core/pool.h"
#include "data/base_unit_config.h"
#include "data/template_factory.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/storage/xml_serializer.h"
#include "units/agent.h"
#include "units/skill.h"
#include "units/unit_animation_controller.h"
#include "units/unit_health_bar.h"
#include "units/unit_stats.h"

namespace Torvane {

using Data::StatType;

namespace {

constexpr float kSoundVolume = 0.5f;
constexpr float kFallBelowWorldHeight = -100.0f;
constexpr float kFalldownStartDelay = 0.3f;
constexpr float kDefaultDestroyDelay = 3.0f;
constexpr float kMinPitch = 0.01f;  // the source refuses 0 and below

}  // namespace

void Unit::Awake() {
    if (hitSound) hitSound->SetVolume(kSoundVolume);
    if (weaponSound) weaponSound->SetVolume(kSoundVolume);
    // The whole local position of the view, not just its height; Init puts it back after a fall.
    if (unitView) viewHeight = unitView->transform().localPosition();
    if (healthBarCanvas) healthBarCanvas->Init(*this);
    if (!stats) throw std::invalid_argument("Unit " + name() + ": stats is not set");
    // Subscribed here and not in Init, which runs anew for each life and would add the handlers
    // again.
    stats->OnHpChanged.Subscribe(Engine::Delegate(this, &Unit::OnUnitDamaged));
    stats->OnStatChanged.Subscribe(Engine::Delegate(this, &Unit::OnUnitStatChanged));
}

Stat Unit::RequireStat(StatType type) const {
    if (std::optional<Stat> stat = stats->GetStat(type)) return *stat;
    const std::string statName(Engine::XmlSerializer::EnumName(type).value_or("?"));
    const std::string owner = config ? Config::DescribeAsset(*config) : name();
    Engine::Debug::LogError("{}: the unit's stats have no {}", owner, statName);
    throw std::out_of_range(owner + ": the unit's stats have no " + statName);
}

void Unit::Init(const Config::BaseUnitConfig& unitConfig, Torvane::Team unitTeam, int level) {
    (void)level;
    if (!stats) throw std::invalid_argument("Unit::Init: " + name() + " has no stats");
    if (!agent) throw std::invalid_argument("Unit::Init: " + name() + " has no agent");
    if (!attackSkill) throw std::invalid_argument("Unit::Init: " + name() + " has no attackSkill");

    damageBehaviour = GetComponent<IDamageable>();
    if (shadow) shadow->SetActive(true);

    team = unitTeam;
    // The team number doubles as the object's layer.
    gameObject().SetLayer(static_cast<int>(unitTeam));
    config = &unitConfig;
    alive = true;
    readyToAttack = true;

    stats->Init(unitConfig.Stats());
    stats->Reset();

    if (unitView) unitView->transform().SetLocalPosition(viewHeight);

    // The attack pitch wanders from one life to the next around where it was.
    if (hitSound) {
        const float p = hitSound->pitch();
        hitSound->SetPitch(std::max(kMinPitch, Engine::Random::Range(p - pitchRange, p + pitchRange)));
    }
    // Drawn around 1 each time, so unlike the pitch above it does not drift.
    if (weaponSound)
        weaponSound->SetPitch(
            std::max(kMinPitch, Engine::Random::Range(1.0f - pitchRange / 2.0f, 1.0f + pitchRange / 2.0f)));

    // Abilities go in before the skill and the two fields below copy their stats, so what they
    // change is already counted.
    if (unitTeam == Torvane::Team::Team1) {
        // Activating reads the ability only; the asset is merely viewed as const here.
        for (const Ability& ability : unitConfig.Abilities()) const_cast<Ability&>(ability).Activate(*stats);
    }

    audioManager = Core::FindManager<AudioManager>(Core::GlobalRegistry());

    agent->Init(*this);
    agent->Enable();
    agent->SetEnabled(true);
    attackSkill->Init(*this);

    attackDelay = RequireStat(StatType::AttackDelay);
    damage = RequireStat(StatType::Damage);

    if (healthBarCanvas) {
        healthBarCanvas->SetBarValue(1.0f);
        healthBarCanvas->Show(false);
    }
    gameObject().SetActive(true);
    if (collider) collider->SetEnabled(true);

    OnInit.Invoke();

    destroyDelay = kDefaultDestroyDelay;
    // The routine that sets this back may have been stopped with the previous life.
    canUpdateTargetPosition = true;

    // A unit set up while the match is paused starts paused too.
    if (const Core::IGamePauseState* match = Core::IGamePauseState::Current(); match && match->GamePaused()) Pause();
}

void Unit::Pause() {
    paused = true;
    if (animationController) animationController->PauseAnimations();
}

void Unit::UnPause() {
    paused = false;
    if (animationController) animationController->ContinueAnimationsAfterPause();
}

void Unit::Update() {
    // Catches a unit that dropped out of the world; it dies as from damage, money included.
    if (!paused && alive && transform().position().y < kFallBelowWorldHeight) Kill(true);
}

void Unit::OnUnitDamaged(const Stat& hpStat) {
    if (hpStat.Value <= 0) Kill(true);
}

void Unit::OnUnitStatChanged(const Stat& stat) {
    if (stat.Type == StatType::AttackDelay) attackDelay = stat;
}

float Unit::CurrentSpeed() const { return agent ? agent->Speed() : 0.0f; }

// Accepts one destination per updateTargetPositionDelay; calls in between are dropped, not queued,
// so callers have to repeat them.
void Unit::MoveTo(Engine::Vector3 point) {
    if (!alive || !canUpdateTargetPosition) return;
    canUpdateTargetPosition = false;
    StartCoroutine(DelayUpdateTargetPosition());
    agent->MoveTo(point);
}

Engine::Routine Unit::DelayUpdateTargetPosition() {
    co_await Engine::WaitForSeconds(updateTargetPositionDelay);
    canUpdateTargetPosition = true;
}

void Unit::Stop() {
    if (alive) agent->Stop();
}

void Unit::Attack(IDamageable& newTarget) {
    if (!newTarget.Alive() || !alive) return;
    // Called every frame while in range: only a new target pays for making a handle.
    if (target.Get() != &newTarget) target = &newTarget;
    if (!readyToAttack) return;

    agent->LookAt(newTarget.ViewTransform());
    readyToAttack = false;
    MakeAttackSound();

    // Kept apart from target, which may change during the swing: the hit goes to the one the swing
    // began with.
    attackTarget = &newTarget;
    if (animationController) {
        animationController->Attack(Engine::Delegate(this, &Unit::OnAttackAnimationHit),
                                    Engine::Delegate(this, &Unit::OnAttackEnd));
    } else {
        PerformAttack(newTarget);
        OnAttackEnd();
    }
}

void Unit::OnAttackAnimationHit() {
    // A target destroyed (not merely killed) during the swing has nothing left to hit.
    if (IDamageable* swingTarget = attackTarget.Get()) PerformAttack(*swingTarget);
}

void Unit::PerformAttack(IDamageable& attacked) {
    if (!alive) return;
    attackSkill->SetTarget(&attacked);
    attackSkill->Execute();
}

void Unit::OnAttackEnd() {
    if (!alive) return;
    // A leftover cooldown could set readyToAttack too early for the new one.
    StopCoroutine(attackCooldownRoutine);
    MakeHitSound();
    OnAttaked.Invoke();
    attackCooldownRoutine = StartCoroutine(StartAttackCooldown());
}

Engine::Routine Unit::StartAttackCooldown() {
    // Read once, so a changed delay counts from the next cooldown. The cooldown starts when the
    // swing ends: a 0.5 s swing and a 1.5 s delay put attacks about 2 s apart.
    float timer = attackDelay.Value;
    while (timer > 0) {
        co_await Engine::NextFrame();
        if (!paused) timer -= Engine::Time::deltaTime();
    }
    readyToAttack = true;
}

void Unit::Kill(bool givesMoney) {
    // A second death would publish twice and file the unit in the pool twice, so two
    // spawns would later share one object.
    if (!alive) return;
    // Cleared before the announcements, so a handler of the event or of OnKilled that calls Kill
    // again returns at once.
    alive = false;
    if (collider) collider->SetEnabled(false);
    agent->Disable();
    // Needed before MakeDeathSound, which reads it for the gold sound.
    isGivingMoney = givesMoney;
    if (shadow) shadow->SetActive(false);

    StartCoroutine(DelayDisableHealthBar());
    MakeDeathSound();

    UnitDiedEvent died(*this);
    Core::EventsBus::EventBusController::I().Bus().Publish(died);

    if (falldownView && unitView) StartCoroutine(Falldown());
    OnKilled.Invoke();
    StartCoroutine(DelayDestroy());
}

Engine::Routine Unit::DelayDisableHealthBar() {
    // The bar stays up for the rest of this frame, and longer while the unit is paused.
    co_await Engine::WaitForEndOfFrame();
    co_await Engine::WaitWhile([this] { return paused; });
    if (healthBarCanvas) healthBarCanvas->Show(false);
}

// Plays hitSound at the start of a swing; MakeHitSound plays weaponSound at its end.
void Unit::MakeAttackSound() {
    if (hitSound) hitSound->Play();
}

void Unit::MakeHitSound() {
    if (weaponSound) weaponSound->Play();
}

void Unit::MakeDeathSound() {
    if (!deathClip || !hitSound) return;
    // Remembered only when not yet swapped, or the death clip itself would be taken for the
    // original.
    if (!hitClipSwapped) clipToRestore = hitSound->clip();
    hitClipSwapped = true;
    hitSound->SetClip(deathClip);
    hitSound->Play();
    StartCoroutine(DelayChangeClip(clipToRestore));
    if (isGivingMoney)
        if (AudioManager* audio = audioManager.Get()) audio->Play(AudioName::GoldForKill);
}

Engine::Routine Unit::DelayChangeClip(std::shared_ptr<const Engine::AudioClip> previous) {
    co_await Engine::WaitForSeconds(deathClip ? deathClip->length() : 0.0f);
    hitSound->SetClip(std::move(previous));
    hitClipSwapped = false;
    clipToRestore.reset();
}

void Unit::RestoreHitClip() {
    // A unit that leaves before its death clip ends must not attack with that clip next life.
    if (!hitClipSwapped) return;
    hitSound->SetClip(std::move(clipToRestore));
    clipToRestore.reset();
    hitClipSwapped = false;
}

// Lowers the view until its local height is 0 or just below; Init lifts it back.
Engine::Routine Unit::Falldown() {
    float wait = kFalldownStartDelay;
    while (wait > 0) {
        co_await Engine::NextFrame();
        if (!paused) wait -= Engine::Time::deltaTime();
    }
    Engine::Transform& view = unitView->transform();
    while (view.localPosition().y > 0) {
        Engine::Vector3 p = view.localPosition();
        p.y -= falldownSpeed * Engine::Time::deltaTime();
        view.SetLocalPosition(p);
        co_await Engine::NextFrame();
    }
}

Engine::Routine Unit::DelayDestroy() {
    float timer = destroyDelay;
    while (timer > 0) {
        co_await Engine::NextFrame();
        if (!paused) timer -= Engine::Time::deltaTime();
    }
    ReturnToPool();
}

void Unit::ReturnToPool() {
    // StopAllCoroutines below may end DelayChangeClip before it has restored the clip, so that is
    // done here.
    RestoreHitClip();
    Core::Pool::I().Put(this);
    StopAllCoroutines();
    gameObject().SetActive(false);
}

// Does not touch alive, team or config; Init sets those.
void Unit::Reset() {
    if (collider) collider->SetEnabled(true);
    readyToAttack = true;
    stats->Reset();
    agent->Enable();
    OnReset.Invoke();
}

// Uses the damage copied at Init, so later changes to that stat do not count. 5 damage at a
// fraction of 0.5 gives 2.5 and rounds to 2; 7 gives 3.5 and rounds to 4.
int Unit::GetGoldPerHit() const {
    if (!config) return 0;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return static_cast<int>(std::nearbyint(damage.Value * config->goldDmgFraction()));
}

}  // namespace Torvane
