/*
 * The unit's normal life cycle is extended with two visuals: the bolt is hidden from the shot
 * until the attack ends, and a destroy effect replaces the ballista at its death. Each override
 * adds its step around the base Unit call, which still does the actual work.
 */
#include "units/ballista_lvl1.h"

#include <string>

#include "core/pool.h"
#include "data/destroy_effects_config.h"
#include "data/template_factory.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "units/aliance_destroy_effect.h"

namespace Torvane::Units {

void BallistaLvl1::Init(const Config::BaseUnitConfig& config, Torvane::Team team, int level) {
    Unit::Init(config, team, level);
    // This has to follow Unit::Init, so that the zero delay is the value that stays.
    destroyDelay = 0.0f;
}

void BallistaLvl1::PerformAttack(IDamageable& target) {
    if (arrowView) arrowView->SetActive(false);
    Unit::PerformAttack(target);
}

void BallistaLvl1::OnAttackEnd() {
    if (arrowView) arrowView->SetActive(true);
    Unit::OnAttackEnd();
}

void BallistaLvl1::Kill(bool isGivingMoney) {
    (void)isGivingMoney;  // a ballista always pays
    // Without this check a second Kill would leave a second destroy effect.
    if (!alive) return;
    Unit::Kill(true);
    ShowDestroyEffect();
}

void BallistaLvl1::ShowDestroyEffect() {
    const std::string who = config ? Config::DescribeAsset(*config) : std::string("BallistaLvl1");
    // The template is required even when the pool could supply an effect, so a missing one shows
    // up at the first death.
    if (!destroyEffects || destroyEffects->DestroyEffects().empty()) {
        Engine::Debug::LogError("{}: ballista \"{}\" has no destroyEffects template", who, name());
        return;
    }
    using Effect = AlianceDestroyEffect;
    // Init places and activates it, pooled or new.
    Effect* effect = Core::Pool::I().Get<Effect>();
    // Only an empty pool leads to a new instance, made from the first template.
    if (!effect) effect = Config::InstantiateTemplate<Effect>(destroyEffects->DestroyEffects().front(), who);
    if (effect) effect->Init(transform());
}

}  // namespace Torvane::Units
