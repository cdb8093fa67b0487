/*
 * Follows its target by reading the view position again every frame, and stays where it is while
 * the target reference is null.
 */
#include "projectiles/unit_defense_effect.h"

#include "engine/core/transform.h"

namespace Torvane::Effects {

void UnitDefenseEffect::Update() {
    if (IDamageable* protectedUnit = target.Get())
        transform().SetPosition(protectedUnit->ViewTransform().position() + Engine::Vector3::up());
}

void UnitDefenseEffect::OnEnd() { ReturnToPool(); }

}  // namespace Torvane::Effects
