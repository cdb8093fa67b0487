/*
 * Spends the scripted bot's upgrade turn: it picks one affordable building among those the
 * controller lists, upgrades it to a random child and asks the controller for the next intention.
 * The gold manager comes from the current app state and is cached; while none has been found, the
 * lookup is repeated at the next use.
 */
#include "ai/bot_behaviour.h"

#include "ai/bot_controller.h"
#include "buildings/building.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/base_building_config.h"
#include "engine/core/random.h"
#include "player/gold_manager.h"

namespace Torvane {

void BotBehaviour::Start() { Gold(); }

Torvane::GoldManager* BotBehaviour::Gold() {
    if (!goldManager)
        if (auto* states = Core::State::AppStateController::I(); states && states->CurrentState())
            goldManager = states->CurrentState()->GetManagerHolder().GetManager<Torvane::GoldManager>();
    return goldManager.Get();
}

bool BotBehaviour::CanUpgrade() {
    BotController* controller = botController.Get();
    Torvane::GoldManager* gold = Gold();
    if (botAction != BotAction::Upgrade || !controller || !gold) return false;
    const int amount = gold->BotGoldAmount();
    std::vector<Torvane::Building*> candidates;
    for (Torvane::Building* building : controller->Buildings()) {
        const Config::BaseBuildingConfig* config = building->Config();
        const auto& children = building->CurrentLevelConfig().Nodes;
        if (!config || children.empty() || building->Lvl() >= config->GetMaxLevels()) continue;
        if (amount >= children.front().Config.Cost) candidates.push_back(building);
    }
    if (candidates.empty()) return false;
    // Both draws use an exclusive upper end: three candidates give index 0, 1 or 2. An empty list
    // therefore has to return before this line, and buildings without children are left out in the
    // loop.
    Torvane::Building& chosen = *candidates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
    const int child = Engine::Random::Range(0, static_cast<int>(chosen.CurrentLevelConfig().Nodes.size()));
    chosen.UpgradeBuilding(child, Torvane::Team::Team2);  // free, as the duel opponent's
    if (controller->WasHotUpgrade()) controller->SetProbabilityOfBuild(controller->standartProbabilityOfBuild);
    controller->DrawNextAction();
    return true;
}

}  // namespace Torvane
