/*
 * Keeps one count per side and raises UserUpdateLabel so the label can be refreshed. It registers
 * itself in the current application state, which must therefore exist before Awake.
 */
#include "buildings/buildings_limit_manager.h"

#include "core/state/app_state_controller.h"
#include "engine/core/debug.h"

namespace Torvane {

void BuildingsLimitManager::Awake() {
    auto* controller = Core::State::AppStateController::I();
    if (!controller || !controller->CurrentState()) {
        Engine::Debug::LogError("BuildingsLimitManager on \"{}\": no current application state to register in", name());
        return;
    }
    controller->CurrentState()->GetManagerHolder().AddManager(this);
}

void BuildingsLimitManager::AddBuilding(Torvane::Team team) {
    // A side not yet in the map starts from 0 here, so its first building makes 1.
    ++buildingsBuilt[team];
    if (team == Torvane::Team::Team1) UserUpdateLabel.Invoke();
}

void BuildingsLimitManager::DeleteBuilding(Torvane::Team team) {
    auto it = buildingsBuilt.find(team);
    if (it == buildingsBuilt.end() || it->second <= 0) return;
    --it->second;
    // Raised for either side, whereas AddBuilding raises it for Team1 only.
    UserUpdateLabel.Invoke();
}

bool BuildingsLimitManager::CanBuild(Torvane::Team) const { return true; }

int BuildingsLimitManager::BuildingsCount(Torvane::Team team) const {
    auto it = buildingsBuilt.find(team);
    return it == buildingsBuilt.end() ? 0 : it->second;
}

}  // namespace Torvane
