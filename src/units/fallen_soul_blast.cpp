/*
 * A soul's attack is also its death: PerformAttack marks the blast, strikes, and then kills the
 * soul. The isAttacking flag tells Kill whether the soul died by its own strike, which shows the
 * death effect, or by another cause, which does not. Init must run before each life to clear that
 * flag.
 */
#include "units/fallen_soul_blast.h"

#include <string>

#include "data/base_unit_config.h"
#include "data/effect_config.h"
#include "data/template_factory.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "units/visual_effect.h"
#include "units/unit.h"

namespace Torvane {

void FallenSoulBlast::Init(Unit& soul) {
    soul.destroyDelay = 3.0f;
    isAttacking = false;
    if (particles) particles->SetActive(true);
}

void FallenSoulBlast::PerformAttack(Unit& soul, IDamageable& target) {
    // Both values must be set before the soul's Kill below, which depends on them.
    isAttacking = true;
    soul.destroyDelay = 0.0f;
    // The qualified call runs the base attack directly; the plain virtual call would go to the
    // soul's own override instead.
    soul.Unit::PerformAttack(target);
    soul.Kill(false);
}

void FallenSoulBlast::Kill(Unit& soul) {
    // A soul that is already dead stops here, so the death effect cannot show twice.
    if (!soul.Alive()) return;
    if (particles) particles->SetActive(false);
    // The target is read before the base Kill runs, while the soul still counts as alive.
    if (IDamageable* target = soul.Target(); target && isAttacking) ShowDeathEffect(soul, *target);
    soul.Unit::Kill(false);
}

void FallenSoulBlast::ShowDeathEffect(Unit& soul, IDamageable& target) {
    if (!deathEffectConfig) {
        Engine::Debug::LogError("{}: fallen soul \"{}\" has no deathEffectConfig",
                                soul.Config() ? Config::DescribeAsset(*soul.Config()) : std::string("unit"), soul.name());
        return;
    }
    auto* effect = dynamic_cast<VisualEffect*>(deathEffectConfig->Create());
    if (!effect) return;  // the factory has logged why
    effect->transform().SetPosition(target.ViewTransform().position());
    effect->StartEffect();
}

}  // namespace Torvane
