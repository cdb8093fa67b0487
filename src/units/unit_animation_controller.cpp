/*
 * Links a unit's events to its animator and carries the animator's clip events back as callbacks.
 * An attack goes out through Attack, which stores a hit and an end callback and fires the trigger;
 * the clip events then run each stored callback once. The unit's OnInit starts a life by clearing
 * leftover callbacks and loading the animation speeds, so the stats must be filled before it is
 * raised.
 */
#include "units/unit_animation_controller.h"

#include <stdexcept>
#include <string>

#include "data/base_unit_config.h"
#include "data/template_factory.h"
#include "engine/animation/animator.h"
#include "engine/core/debug.h"
#include "engine/storage/xml_serializer.h"
#include "units/unit.h"
#include "units/unit_stats.h"

namespace Torvane {

using Data::StatType;

// Both pointers are checked before anything is subscribed, so a badly wired template throws
// without leaving half the hooks in place.
void UnitAnimationController::Awake() {
    if (!unit) throw std::invalid_argument("UnitAnimationController " + name() + ": unit is not set");
    if (!animator) throw std::invalid_argument("UnitAnimationController " + name() + ": animator is not set");
    unit->OnKilled.Subscribe(Engine::Delegate(this, &UnitAnimationController::OnUnitKilled));
    unit->OnInit.Subscribe(Engine::Delegate(this, &UnitAnimationController::OnUnitReset));
    unit->Stats().OnStatChanged.Subscribe(Engine::Delegate(this, &UnitAnimationController::OnStatChanged));
    animator->BindEvent("AttackAnimCallback", Engine::Delegate(this, &UnitAnimationController::AttackAnimCallback));
    animator->BindEvent("AttackAnimEndCallback",
                        Engine::Delegate(this, &UnitAnimationController::AttackAnimEndCallback));
    animator->BindEvent("AnimAttackCallback", Engine::Delegate(this, &UnitAnimationController::AnimAttackCallback));
}

void UnitAnimationController::OnDestroy() {
    attackCallback = nullptr;
    attackEndCallback = nullptr;
}

void UnitAnimationController::Update() {
    if (unit->Alive()) UpdateSpeed(unit->CurrentSpeed());
}

void UnitAnimationController::UpdateSpeed(float value) { animator->SetFloat("Speed", value); }

// A call during an unfinished attack replaces its callbacks, which then never run. They are stored
// before the trigger so that the clip's events find them.
void UnitAnimationController::Attack(Callback hit, Callback end) {
    attackCallback = std::move(hit);
    attackEndCallback = std::move(end);
    animator->SetTrigger("Attack");
}

void UnitAnimationController::AttackAnimCallback() {
    // A dead unit's callback is kept but not run; OnUnitReset clears it at the next Init.
    if (!attackCallback || !unit->Alive()) return;
    // Forgotten before the call, so a callback that starts a new attack keeps the new one.
    Callback call = std::move(attackCallback);
    attackCallback = nullptr;
    call();
}

// Independent of the hit: an end event runs its callback even when no hit event came before it.
void UnitAnimationController::AttackAnimEndCallback() {
    if (!attackEndCallback || !unit->Alive()) return;
    Callback call = std::move(attackEndCallback);
    attackEndCallback = nullptr;
    call();
}

void UnitAnimationController::AnimAttackCallback() {
    if (!paused) OnAttackAnimationHit.Invoke();
}

void UnitAnimationController::PauseAnimations() {
    paused = true;
    // The stored callbacks are left alone, so an attack under way can still report its hit and end
    // after the pause.
    animator->SetSpeed(0.0f);
}

void UnitAnimationController::ContinueAnimationsAfterPause() {
    paused = false;
    animator->SetSpeed(1.0f);
}

void UnitAnimationController::OnUnitKilled() { animator->SetTrigger("Kill"); }

Stat UnitAnimationController::RequireStat(StatType type) const {
    if (std::optional<Stat> stat = unit->Stats().GetStat(type)) return *stat;
    const std::string statName(Engine::XmlSerializer::EnumName(type).value_or("?"));
    // Config() is null until the unit has one; the component's own name then stands in for the
    // message.
    const std::string owner = unit->Config() ? Config::DescribeAsset(*unit->Config()) : name();
    Engine::Debug::LogError("{}: the unit's stats have no {}", owner, statName);
    throw std::out_of_range(owner + ": the unit's stats have no " + statName);
}

void UnitAnimationController::OnUnitReset() {
    // Callbacks of an attack from an earlier life must not fire in this one.
    attackCallback = nullptr;
    attackEndCallback = nullptr;
    attackSpeed = RequireStat(StatType::AttackSpeed);
    speed = RequireStat(StatType::Speed);
    animator->SetFloat("AttackSpeed", attackSpeed.Value);
    // With the default factor 0.3, a Speed of 5 gives 0.3 * 5 + 1 = 2.5, and a Speed of 0 gives 1.
    animator->SetFloat("WalkAnimationSpeed", walkAnimationSpeedFactor * speed.Value + 1.0f);
}

void UnitAnimationController::OnStatChanged(const Stat& stat) {
    if (stat.Type == StatType::AttackSpeed) animator->SetFloat("AttackSpeed", stat.Value);
}

}  // namespace Torvane
