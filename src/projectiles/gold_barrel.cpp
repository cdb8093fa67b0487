/*
 * Turns the destruction of a building into a gold payment. Awake hooks up the building's
 * destruction, Start looks up the gold manager, and OnBuildingDestroyed shows the effect and then
 * pays.
 */
#include "projectiles/gold_barrel.h"

#include "buildings/building.h"
#include "buildings/i_gold_manager.h"
#include "core/manager_lookup.h"
#include "data/base_building_config.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace Torvane::Buildings {

void GoldBarrel::Awake() { SubscribeToBuilding(); }

void GoldBarrel::Start() { goldManager = Core::FindManager<Torvane::IGoldManager>(Core::StateRegistry()); }

void GoldBarrel::OnBuildingDestroyed() {
    // The effect comes before the checks, so it is shown even when nothing can be paid.
    SpawnDestroyEffect();
    const Config::BaseBuildingConfig* config = building->Config();
    if (!config) {
        Engine::Debug::LogError("GoldBarrel '{}': the building has no configuration; nothing paid", gameObject().name);
        return;
    }
    // Destruction can arrive before Start has run or found a manager, so the lookup is repeated
    // here.
    if (!goldManager) goldManager = Core::FindManager<Torvane::IGoldManager>(Core::StateRegistry());
    Torvane::IGoldManager* gold = goldManager.Get();
    if (!gold) {
        Engine::Debug::LogError("GoldBarrel '{}': the match has no GoldManager; nothing paid", gameObject().name);
        return;
    }
    gold->MakeGoldChange(config->LevelUgradeTree().Config.GoldIncome, Torvane::Team::Team1);
}

}  // namespace Torvane::Buildings
