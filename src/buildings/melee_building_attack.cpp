/*
 * Splits a tower's strike in two. Attack, run by the base class's OnAttack event, stores the
 * target and starts the animation; OnAttacked, at the hit frame, shows the effect and deals the
 * damage. Init has to run before strikes can start, and OnDestroy takes back its subscription.
 */
#include "buildings/melee_building_attack.h"

#include "data/effect_config.h"
#include "engine/animation/animator.h"
#include "engine/core/debug.h"
#include "engine/core/transform.h"
#include "units/visual_effect.h"
#include "buildings/unit_manager.h"

namespace Torvane {

namespace {
constexpr std::size_t kExpectedStruck = 16;
}

void MeleeBuildingAttack::Init() {
    BuildingAttack::Init();
    if (!subscribed) OnAttack.Subscribe(Engine::Delegate(this, &MeleeBuildingAttack::Attack));
    subscribed = true;
    struck.reserve(kExpectedStruck);
}

void MeleeBuildingAttack::OnDestroy() {
    if (subscribed) OnAttack.Unsubscribe(Engine::Delegate(this, &MeleeBuildingAttack::Attack));
    subscribed = false;
}

void MeleeBuildingAttack::Attack(IDamageable& victim) {
    target = &victim;
    if (animator) {
        animator->SetTrigger(kStartAttackTrigger);
    } else {
        Engine::Debug::LogError("Tower \"{}\": MeleeBuildingAttack has no animator; the strike never lands", name());
    }
}

void MeleeBuildingAttack::OnAttacked() {
    // The swing takes time, so the target can be gone by the hit frame; then nobody is struck.
    IDamageable* victim = target.Get();
    if (!victim) return;
    const Engine::Vector3 point = victim->ViewTransform().position();
    const int level = Level();
    // Levels count from 1: level 2 uses effectConfigs[1]. A missing effect is only logged, and the
    // damage still lands.
    if (level >= 1 && static_cast<std::size_t>(level) <= effectConfigs.size() && effectConfigs[level - 1]) {
        if (auto* effect = dynamic_cast<VisualEffect*>(effectConfigs[static_cast<std::size_t>(level - 1)]->Create())) {
            effect->transform().SetPosition(point);
            effect->StartEffect();
        }
    } else {
        Engine::Debug::LogError("Tower \"{}\": MeleeBuildingAttack.effectConfigs has no entry for level {}", name(),
                                level);
    }
    const UnitManager* units = unitManager.Get();
    if (!units) return;
    // False means this side has no enemy list; an empty circle gives true and a loop over nothing.
    if (!units->GetUnitsInRadius(point, kStrikeRadius, OwnTeam(), true, struck)) return;
    const float damage = LevelDamage();
    for (IDamageable* unit : struck) unit->TakeDamage(damage);
    struck.clear();
}

}  // namespace Torvane
