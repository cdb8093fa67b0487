/*
 * Plays the destroy effect and then damages the Team2 units around the barrel when its building is
 * destroyed. Radius and damage come from the building's configuration, the victims from the unit
 * manager; without either one the effect is still requested but no damage is dealt.
 */
#include "projectiles/blow_barrel.h"

#include "buildings/building.h"
#include "core/manager_lookup.h"
#include "data/base_building_config.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "units/i_damageable.h"
#include "buildings/unit_manager.h"

namespace Torvane::Buildings {

void BlowBarrel::Start() {
    SubscribeToBuilding();
    unitManager = Core::FindManager<UnitManager>(Core::StateRegistry());
}

void BlowBarrel::OnBuildingDestroyed() {
    SpawnDestroyEffect(Engine::Quaternion::Euler(destroyEffectEulers));
    const Config::BaseBuildingConfig* config = building->Config();
    if (!config) {
        Engine::Debug::LogError("BlowBarrel '{}': the building has no configuration; no blast", gameObject().name);
        return;
    }
    // Looks again when Start found no manager or the one it found is gone.
    if (!unitManager) unitManager = Core::FindManager<UnitManager>(Core::StateRegistry());
    UnitManager* manager = unitManager.Get();
    if (!manager) {
        Engine::Debug::LogError("BlowBarrel '{}': the match has no UnitManager; no blast", gameObject().name);
        return;
    }
    // Team1 asks, so the registry answers Team2's units.
    std::vector<IDamageable*> victims;
    manager->GetUnitsInRadius(transform().position(), config->AttackRange(), Torvane::Team::Team1, false, victims);
    // The victims are gathered in full before the first one takes damage.
    for (IDamageable* victim : victims) victim->TakeDamage(config->Damage());
}

}  // namespace Torvane::Buildings
