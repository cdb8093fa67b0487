#pragma once

#include <string>
#include <vector>

#include "data/building_type.h"
#include "data/unit_type.h"
#include "engine/ref.h"
#include "match/game_controller.h"
#include "match/game_set.h"

namespace Torvane::Engine {
class GameObject;
}

namespace Torvane::Core::EventsBus::Events {
class GameEndEvent;
}

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane::Data {
struct WavesLevelConfigData;
}

namespace Torvane::UI {
class AwardsPanel;
}

namespace Torvane::Warleaders {
class UserProgressController;
}

namespace Torvane {

class CastleConfig;
class IPVEOpponent;
class UserController;
class WavesController;

}  // namespace Torvane

namespace Torvane::Core {

/// A campaign wave level: the player (always the Kingdom with the first warleader and the
/// buildings the level allows) holds out against the level's waves and its scripted
/// opponent. Won when the last wave has been announced and no enemy unit is left, lost with
/// the own castle. The first win opens the next level, grants the level's buildings, unit
/// types and experience, and shows the award panel before the end-of-match screen.
class WaveGameController : public GameController {
public:
    // Editor fields.
    Engine::Ref<WavesController> wavesController;  // may be absent
    Engine::Ref<UserController> userController;
    Engine::Ref<IPVEOpponent> pveAIController;     // may be absent
    const CastleConfig* castleConfig = nullptr;    // the player's castle in wave levels
    Engine::Ref<UI::AwardsPanel> awardsPanel;
    Engine::Ref<Engine::GameObject> gameEndCanvas;  // the end-of-match screen's object

    static constexpr int kDuelUnlockLevel = 4;
    static constexpr int kSecondRaceLevel = 8;

    /// The building configurations named by the level, in its order: the first whose
    /// buildingName without white space equals the name exactly. Names without one are skipped.
    static std::vector<Config::BaseBuildingConfig*> LevelBuildings(const std::vector<std::string>& names,
                                                                   const std::vector<Config::BaseBuildingConfig*>& all);

    const Data::GameSet& GameSet() const { return gameSet; }
    /// This match's win was the level's first (rewards given, award panel shown).
    bool FirstWin() const { return firstWin; }
    /// The match's result has been taken.
    bool ResultHandled() const { return resultHandled; }

    /// Registers and listens for the end of the match.
    void Awake() override;
    /// Takes the game set and the user's progress, and gives the waves the level's schedule.
    void Start() override;
    void OnDestroy() override;
    /// Reports "PVE_level_<id>_aborted" (for a level still in play), then the base abort.
    void AbortGame() override;
    void StartGame() override;
    /// Pauses, then locks the user's abilities.
    void StopGame() override;

    /// The level's set: the Kingdom, castleConfig, the user's first warleader and the level's
    /// buildings; the opponent's set stays. Stored here and in the game context.
    void InitGameSet();
    void NotifyGameSetReady();
    void OnGameEndEventHandler(const EventsBus::Events::GameEndEvent& gameEndEvent);
    void GiveRewards(const std::vector<Config::BuildingType>& buildingRewards,
                     const std::vector<Torvane::Data::UnitType>& unitRewards);
    void OnAwardPanelFinish();

private:
    static const Torvane::Data::WavesLevelConfigData* Level();
    static Warleaders::UserProgressController* UserProgress();
    void ShowAwards(const Torvane::Data::WavesLevelConfigData& level, int experienceBefore, int nextLevelExperience,
                    bool newLevel);
    void SetEndScreenShown(bool shown);

    Data::GameSet gameSet;
    bool resultHandled = false;
    bool firstWin = false;
    bool listeningToPanel = false;
    bool listeningToEnd = false;
};

}  // namespace Torvane::Core
