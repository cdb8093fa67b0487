/*
 * Holds the match setup across scenes and pushes it into the unit and building assets. Awake
 * subscribes to scene loads and reads the campaign levels; each loaded scene then renews the bus
 * subscription through which a GameSetReadyEvent replaces the stored sets. Choosing a match
 * document makes it current and hands its statistics to the unit assets.
 */
#include "match/game_context.h"

#include "core/events_bus/event_bus_controller.h"
#include "core/scene_manager.h"
#include "data/base_building_config.h"
#include "data/base_unit_config.h"
#include "data/local_xml_game_config_provider.h"
#include "engine/core/debug.h"
#include "progression/user_progress_controller.h"

namespace Torvane {

GameContext* GameContext::I() { return dynamic_cast<GameContext*>(Current()); }

void GameContext::ResetInstance() { ResetCurrent(); }

void GameContext::Awake() {
    Register(*this);
    if (sceneManager)
        sceneManager->OnSceneLoaded.Subscribe(Engine::Delegate(this, &GameContext::OnNewSceneLoaded));
    else
        Engine::Debug::LogError("GameContext: no scene manager set; game sets of battle scenes will not arrive");
    Services::LocalXMLGameConfigProvider provider;
    if (!provider.GetWaveLevelConfig([this](std::vector<Data::WavesLevelConfigData> levels) {
            waveLevelsData = std::move(levels);
        }))
        Engine::Debug::LogError("GameContext: the campaign levels could not be read; the campaign is empty");
    // A unit given to the player opens building levels that need it.
    Warleaders::UserProgressController::SetBuildingsAvailabilityUpdater([] {
        // Asks for the current context at call time instead of capturing this, so the updater does
        // nothing when no context exists.
        if (GameContext* context = I()) context->UpdatebuildingsUpdateAvailability();
    });
}

void GameContext::Start() { UpdatebuildingsUpdateAvailability(); }

void GameContext::OnDestroy() {
    // Only the current context removes the updater; destroying a surplus one leaves it in place.
    if (I() == this) Warleaders::UserProgressController::ResetBuildingsAvailabilityUpdater();
}

void GameContext::OnNewSceneLoaded(const std::string&) {
    // The state change cleared the bus, so every scene needs the subscription again.
    Core::EventsBus::EventBusController::I().Bus().Subscribe<Core::EventsBus::Events::GameSetReadyEvent>(
        Engine::Delegate(this, &GameContext::OnGameSetReady));
}

void GameContext::OnGameSetReady(const Core::EventsBus::Events::GameSetReadyEvent& event) { gameSet = event.gameSet; }

void GameContext::SetGameConfig(Data::GameConfigData config) {
    gameConfig = std::move(config);
    // Taken after the move because it points at the value inside the optional member. The wave
    // document, if one was set earlier, stays stored; only this pointer tells which of the two
    // applies.
    currentGameConfig = &*gameConfig;
    SetUnitsConfig(*gameConfig->UnitConfigsData);
}

void GameContext::SetWaveConfigLevel(Data::WavesLevelConfigData level) {
    waveConfigData = std::move(level);
    currentGameConfig = &*waveConfigData;
    SetUnitsConfig(*waveConfigData->UnitConfigsData);
}

// Walks the assets, not the documents: an entry whose type has no asset is passed over silently,
// while an asset without an entry is logged.
void GameContext::SetUnitsConfig(const Data::UnitConfigsList& unitConfigsData) {
    for (Config::BaseUnitConfig* asset : unitConfigs) {
        if (!asset) continue;
        const Data::UnitConfigData* found = nullptr;
        for (const Data::UnitConfigData& data : unitConfigsData)
            if (data.UnitType == asset->UnitType()) {
                found = &data;
                break;
            }
        if (found)
            asset->SetStatsData(*found);
        else
            Engine::Debug::LogError("GameContext: no statistics document for unit asset \"{}\"", asset->assetName());
    }
}

void GameContext::UpdatebuildingsUpdateAvailability() {
    if (!warleadersConfig) {
        Engine::Debug::LogError("GameContext: no warleaders configuration; building upgrades stay as they are");
        return;
    }
    // Built afresh at each call, so the context keeps no list of owned units that could go stale.
    // It must be initialised before its units are read.
    Warleaders::UserProgressController progress;
    progress.Innitialize(warleadersConfig);
    std::vector<Data::UnitType> units;
    for (const Warleaders::UserUnitAsset& unit : progress.GetUserUnits()) units.push_back(unit.UnitType);
    for (Config::BaseBuildingConfig* building : buildingsConfigs)
        if (building) building->UpdateLevelsAvailability(units);
}

}  // namespace Torvane
