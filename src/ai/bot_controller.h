#pragma once

#include <memory>
#include <vector>

#include "ai/bot_action.h"
#include "ai/bot_strategy.h"
#include "data/race.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "match/i_duel_opponent.h"
#include "player/player_controller.h"

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane::Core {
class GameController;
}

namespace Torvane::Warleaders {
struct WarleadersConfig;
}

namespace Torvane {

class BotBehaviour;
class Building;
class BuildingDestroyedEvent;
class BuildingsLimitManager;
class Castle;
class CastlesPosProvider;
class GoldManager;
class PlayerGameSet;

/// A computer side (Team2) that builds along a scripted build order instead of by chance:
/// it walks one strategy of its race, drawn at the start, one step per turn, rebuilds a lost
/// building where it stood once it can afford it, and otherwise upgrades a random building
/// it can afford (the upgrade itself is free, as for the duel opponent). From the first
/// minute on it upgrades rather than builds nine turns in ten. It has no income of its own.
///
/// Its castle takes the numbers of the computer's warleader in the game set (the first level
/// of Warleader2 in warleadersConfig when the set carries none). Its turns stand still while
/// the match is paused or over.
class BotController : public PlayerController, public IDuelOpponent {
public:
    /// A lost building waiting to be rebuilt where it stood.
    struct DestroyedStep {
        Engine::Vector3 position;  // taken when it was lost: the sinking object goes
        const Config::BaseBuildingConfig* config = nullptr;
    };

    // Editor fields.
    std::vector<BotStrategy> botStrategies;  // the Immortals' first, then the Kingdom's
    int strategyInd = 0;                     // set by Init
    Engine::Ref<CastlesPosProvider> castlesPosProvider;  // the scene's provider when unset
    float turnTime = 2.0f;                   // seconds between turns
    float offsetY = 0.0f;                    // base height of rebuilt buildings
    Engine::Ref<BotBehaviour> botBehaviour;
    int strategiesForRace = 2;               // strategies of each race
    float standartProbabilityOfBuild = 0.6f;  // chance that the next intention is to build
    /// Source of the castle's numbers when the game set carries no warleader.
    std::shared_ptr<const Warleaders::WarleadersConfig> warleadersConfig;

    static constexpr int kForcedBuildSteps = 3;       // the first steps are always built
    static constexpr float kHotUpgradeSeconds = 60.0f;
    static constexpr float kHotProbabilityOfBuild = 0.1f;

    /// Builds the castle (publishing CastleBuildEvent), draws the race's strategy, and starts
    /// the turns from the first step. Called once by the duel controller.
    void Init(const PlayerGameSet& playerSet) override;
    /// Starts the turns again from the first step of the strategy.
    void StartGame();
    /// Does nothing: the bot follows the match's pause.
    void StopGame() override {}

    void Update() override;
    void OnDestroy() override;

    /// Draws the next intention: to build with probabilityOfBuild, else to upgrade.
    void DrawNextAction();

    const BotStrategy* Strategy() const;
    int CurrBuildIndex() const { return currBuildIndex; }
    float ProbabilityOfBuild() const { return probabilityOfBuild; }
    void SetProbabilityOfBuild(float probability) { probabilityOfBuild = probability; }
    bool WasHotUpgrade() const { return wasHotUpgrade; }
    const std::vector<DestroyedStep>& DestroyedSteps() const { return destroyedSteps; }
    /// Every building it placed that still stands.
    std::vector<Torvane::Building*> Buildings() const;
    int Gold() const;
    /// The bot's castle; null before Init or when it could not be built.
    Torvane::Castle* Castle() const { return castle.Get(); }
    bool Innited() const { return innited; }

private:
    void CreateCastle(const PlayerGameSet& playerSet);
    void ChooseStrategy(Torvane::Race race);
    void Turn();
    void TryNextStep();
    void Rebuild(const DestroyedStep& step);
    Torvane::Building* Place(const Config::BaseBuildingConfig& config, Engine::Vector3 position);
    bool MatchPaused();
    void OnBuildingDestroyed(const BuildingDestroyedEvent& event);
    BotAction& Action();

    int currBuildIndex = 0;
    float probabilityOfBuild = 0.6f;
    std::vector<DestroyedStep> destroyedSteps;  // oldest first
    Engine::Ref<Torvane::GoldManager> goldManager;
    Engine::Ref<BuildingsLimitManager> buildingsLimitManager;
    std::vector<Engine::Ref<Torvane::Building>> buildings;
    bool wasHotUpgrade = false;  // nothing sets it: from the first minute on every turn prefers upgrades

    bool innited = false;
    bool turning = false;
    float turnTimer = 0.0f;
    float matchSeconds = 0.0f;  // unpaused seconds since Init
    BotAction fallbackAction = BotAction::Build;  // without a BotBehaviour
    Engine::Ref<Torvane::Castle> castle;
    Engine::Ref<Core::GameController> gameController;
    bool subscribed = false;
};

}  // namespace Torvane
