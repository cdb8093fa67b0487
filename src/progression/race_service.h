#pragma once

#include <memory>
#include <string>
#include <vector>

#include "buildings/building_set_service.h"
#include "data/race.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "progression/i_race_service.h"

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane {

class PlayerGameSet;
class RaceChosenEvent;
class RaceConfig;
class SceneManager;

/// Remembers the last chosen race ("LastRace") and builds the user's game set for the next
/// match: the race, its castle and the race's warleader from the progress controller. A
/// global manager on the persistent launch objects.
class RaceService : public Engine::Behaviour, public IRaceService, public IStandartBuildingsProvider {
public:
    // Editor fields; race configurations are assets that live for the whole run.
    const RaceConfig* allinceRaceConfig = nullptr;   // Kingdom
    const RaceConfig* immortalRaceConfig = nullptr;  // Immortals
    Engine::Ref<SceneManager> sceneManager;          // the global one when unset

    /// The current user game set; null before the service started or without a race
    /// configuration.
    std::shared_ptr<PlayerGameSet> GetUserGameSet() const override { return userGameSet; }
    /// The race's whole building collection: Kingdom's for Kingdom, the other's for any other race.
    std::vector<Config::BaseBuildingConfig*> GetStandartBuildings(Torvane::Race race) const override;
    /// Set when a main-menu load has rebuilt the set; cleared at every scene load.
    bool IsChanged() const override { return isChanged; }

    /// Registers globally, listens for the race choice and for scene loads, builds the set.
    void Start() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const std::string& sceneName);
    void OnRaceChosen(const RaceChosenEvent& event);
    void ListenForRaceChoice();
    /// From the stored "LastRace" (stored as "Kingdom" when absent).
    void BuildGameSet();
    void BuildGameSet(const RaceConfig& config);

    bool isChanged = false;
    std::shared_ptr<PlayerGameSet> userGameSet;
    bool registered = false;
};

}  // namespace Torvane
