#include "projectiles/gold_barrel.h"

#include "buildings/building.h"
#include "buildings/i_gold_manager.h"
#include "core/state/app_state_controller.h"
#include "data/base_building_config.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace Torvane::Buildings {

namespace {

Torvane::IGoldManager* FindGoldManager() {
    auto* controller = Core::State::AppStateController::I();
    if (!controller || !controller->CurrentState()) return nullptr;
    return controller->CurrentState()->GetManagerHolder().GetManager<Torvane::IGoldManager>();
}

}  // namespace

void GoldBarrel::Awake() { SubscribeToBuilding(); }

void GoldBarrel::Start() { goldManager = FindGoldManager(); }

void GoldBarrel::OnBuildingDestroyed() {
    SpawnDestroyEffect();
    const Config::BaseBuildingConfig* config = building->Config();
    if (!config) {
        Engine::Debug::LogError("GoldBarrel '{}': the building has no configuration; nothing paid", gameObject().name);
        return;
    }
    if (!goldManager) goldManager = FindGoldManager();
    Torvane::IGoldManager* gold = goldManager.Get();
    if (!gold) {
        Engine::Debug::LogError("GoldBarrel '{}': the match has no GoldManager; nothing paid", gameObject().name);
        return;
    }
    gold->MakeGoldChange(config->LevelUgradeTree().Config.GoldIncome, Torvane::Team::Team1);
}

}  // namespace Torvane::Buildings
