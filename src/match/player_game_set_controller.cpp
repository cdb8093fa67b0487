/*
 * Registers itself as a global manager at start, waits for the race service and then keeps the
 * user's game set that the service returns. Building changes are written into that set.
 */
#include "match/player_game_set_controller.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "core/manager_lookup.h"
#include "core/state/app_state_controller.h"
#include "data/player_game_set.h"
#include "progression/race_service.h"

namespace Torvane {

namespace {

RaceService* FindRaceService() { return Core::FindManager<RaceService>(Core::GlobalRegistry()); }

}  // namespace

void PlayerGameSetController::Start() {
    if (auto* states = Core::State::AppStateController::I()) states->GlobalManagerHolder().AddManager(this);
    StartCoroutine(WaitForRaceService());
}

// Looks for the service once a frame, so Start does not depend on it being registered already.
// Until then this routine leaves playerGameSet alone, and callers may find it null.
Engine::Routine PlayerGameSetController::WaitForRaceService() {
    while (!FindRaceService()) co_await Engine::NextFrame();
    raceService = FindRaceService();
    playerGameSet = raceService->GetUserGameSet();
}

void PlayerGameSetController::ChangeBuilding(Config::BaseBuildingConfig* config, std::size_t index) {
    if (!playerGameSet)
        throw std::invalid_argument("PlayerGameSetController.ChangeBuilding: there is no playerGameSet");
    if (!config) throw std::invalid_argument("PlayerGameSetController.ChangeBuilding: config is null");
    // Edits a separate list and hands it back whole; a bad index throws before the set is touched.
    // With 4 buildings, indexes 0 to 3 are accepted.
    std::vector<Config::BaseBuildingConfig*> buildings = playerGameSet->IngameBuildingSet();
    if (index >= buildings.size())
        throw std::invalid_argument("PlayerGameSetController.ChangeBuilding: index " + std::to_string(index) +
                                    " is outside the set of " + std::to_string(buildings.size()));
    buildings[index] = config;
    playerGameSet->SetIngameBuildingSet(std::move(buildings));
}

}  // namespace Torvane
