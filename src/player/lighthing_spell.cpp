/*
 * A cast picks its target once, then three things run on their own: Update keeps the bolt on the
 * target, ThunderLater plays the sound, and DamageLater deals the hit. The target is held through
 * a Ref, so later steps can find that it is gone. castingOnTarget lets Update move the bolt until
 * the damage step clears it.
 */
#include "player/lighthing_spell.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "units/i_damageable.h"
#include "units/target_type.h"
#include "buildings/unit_manager.h"

namespace Torvane::Spells {

void LighthingSpell::Start() { Units(); }

bool LighthingSpell::TryCast(Engine::Vector3 targetPoint, Torvane::Team affectTeam) {
    if (!ready) return false;
    if (origin) origin->SetActive(true);
    targetPointCache = targetPoint;
    teamCache = affectTeam;
    UnitManager* units = Units();
    // Always the computer's side: the registry answers Team1's enemies.
    IDamageable* target = units ? units->GetClossestUnit(targetPoint, radius, Torvane::Team::Team1, false) : nullptr;
    currentTarget = Engine::Ref<IDamageable>(target);
    // With no target the bolt is placed once, here, because Update returns early while
    // castingOnTarget is false.
    if (!target && origin) origin->transform().SetPosition(targetPoint + startOffset);
    Replay(effects);
    castingOnTarget = target != nullptr;
    if (castingOnTarget) Update();
    StartTask(ThunderLater());
    // The target travels as an argument, so this hit keeps its own target even if a later cast
    // replaces currentTarget.
    StartTask(DamageLater(currentTarget));
    StartCooldown();
    return true;
}

void LighthingSpell::Update() {
    if (!castingOnTarget || !origin) return;
    IDamageable* target = currentTarget.Get();
    if (!target || !target->Alive()) return;
    const Engine::Vector3 at = target->ViewTransform().position();
    // A ground unit gives its own height, any other type the height of the cast point: a flier at
    // y 8 over a point at y 0 is struck at ground level.
    const float ground = target->Type() == TargetType::GroundUnit ? at.y : targetPointCache.y;
    origin->transform().SetPosition({at.x, ground + startOffset.y, at.z});
}

Engine::Task LighthingSpell::ThunderLater() {
    co_await Engine::Tasks::Delay(static_cast<int>(soundDelay * 1000.0f));
    Play(AudioName::ThunderSound);
}

Engine::Task LighthingSpell::DamageLater(Engine::Ref<IDamageable> target) {
    co_await Engine::Tasks::Delay(static_cast<int>(damageDelay * 1000.0f));
    // A target that died meanwhile still gets the call; it decides what a hit on the dead does.
    if (IDamageable* struck = target.Get()) struck->TakeDamage(damage);
    castingOnTarget = false;
}

}  // namespace Torvane::Spells
