#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/events/game_set_ready_event.h"
#include "data/game_config_data.h"
#include "data/i_game_context.h"
#include "data/waves_level_config_data.h"
#include "engine/core/behaviour.h"
#include "data/game_set.h"

namespace Torvane {

class SceneManager;
namespace Config {
class BaseBuildingConfig;
class BaseUnitConfig;
}  // namespace Config
namespace Warleaders {
struct WarleadersConfig;
}

/// Carries what a match is played with from the menus into the battle: the mode's
/// documents, the campaign levels, the two sides' sets, and the unit and building assets
/// whose statistics and upgrade availability it keeps up to date. One per run, on the
/// persistent launch objects; the battle below the match reads it as IGameContext.
class GameContext : public Engine::Behaviour, public IGameContext {
public:
    /// The first context created; null before it exists or after it is destroyed.
    static GameContext* I();
    static void ResetInstance();

    // Set by the launch scene before the context wakes.
    std::vector<Config::BaseUnitConfig*> unitConfigs;
    std::vector<Config::BaseBuildingConfig*> buildingsConfigs;
    std::shared_ptr<const Warleaders::WarleadersConfig> warleadersConfig;
    SceneManager* sceneManager = nullptr;

    const std::vector<Config::BaseUnitConfig*>& UnitsConfig() const override { return unitConfigs; }
    const std::vector<Config::BaseBuildingConfig*>& BuildingsConfig() const { return buildingsConfigs; }
    const Core::Data::GameSet& GameSet() const override { return gameSet; }
    const std::optional<Data::GameConfigData>& GameConfig() const { return gameConfig; }
    const std::optional<Data::WavesLevelConfigData>& WaveLevelConfig() const { return waveConfigData; }
    /// Whichever of the duel/tutorial document and the wave level was set last; null before.
    const Data::BaseGameConfig* CurrentGameConfig() const override { return currentGameConfig; }
    const std::vector<Data::WavesLevelConfigData>& WaveLevelsData() const { return waveLevelsData; }

    void SetGameConfig(Data::GameConfigData config);
    void SetWaveConfigLevel(Data::WavesLevelConfigData level);
    /// Each unit asset takes the first document entry of its type (assets without one keep
    /// their statistics, and the gap is logged).
    void SetUnitsConfig(const Data::UnitConfigsList& unitConfigsData);
    void SetGameSet(Core::Data::GameSet set) { gameSet = std::move(set); }
    /// Marks every building's upgrade levels available or not from the units the player owns.
    void UpdatebuildingsUpdateAvailability();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnNewSceneLoaded(const std::string& sceneName);
    void OnGameSetReady(const Core::EventsBus::Events::GameSetReadyEvent& event);

    Core::Data::GameSet gameSet;
    std::optional<Data::GameConfigData> gameConfig;
    std::optional<Data::WavesLevelConfigData> waveConfigData;
    const Data::BaseGameConfig* currentGameConfig = nullptr;
    std::vector<Data::WavesLevelConfigData> waveLevelsData;
};

}  // namespace Torvane
