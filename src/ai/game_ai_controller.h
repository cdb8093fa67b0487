#pragma once

#include <memory>
#include <vector>

#include "ai/bot_money_gain_strategy.h"
#include "engine/core/ref.h"
#include "match/i_duel_opponent.h"
#include "player/player_controller.h"
#include "data/team.h"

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

class BotBuildPoint;
class Building;
class BuildingDestroyedEvent;
class BuildingsLimitManager;
class Castle;
class CastleConfig;
class CastlesPosProvider;
class GoldManager;
class PlayerGameSet;

/// The computer side (Team2) of a duel. It owns the opponent's castle, plays three buildings
/// of its race drawn at the start, and at random intervals builds one of them on the next
/// free build point or upgrades one of its buildings. Beside the building income it is paid
/// an income of its own. The player's rank score sets its pace and its income.
///
/// The build points are BotBuildPoint components among the controller's children, in
/// hierarchy order. It never sells, casts no spells and earns no bounty. Nothing happens
/// before Init, and its clocks stand still while the match is paused or over.
class GameAIController : public PlayerController, public IDuelOpponent {
public:
    // Editor fields.
    Engine::Ref<CastlesPosProvider> castlesPosProvider;            // the scene's provider when unset
    std::vector<Config::BaseBuildingConfig*> allienceBuildings;    // what it may build as the Kingdom
    std::vector<Config::BaseBuildingConfig*> immortalsBuildings;   // what it may build as the Immortals
    float startDelay = 5.0f;                  // seconds before the first decision
    float startBuildingUpgradeChance = 30.0f;  // percent: the chance of trying an upgrade
    float maxBuildingStashDelta = 40.0f;      // gold it may lack and still commit to a building
    float moneyGainDelay = 1.0f;              // seconds between payments of its own income
    /// Source of its castle's numbers; the game context's when unset.
    std::shared_ptr<const Warleaders::WarleadersConfig> warleadersConfig;
    /// Income rules, sorted by rising PlayerRank; the defaults are the balance's.
    std::vector<BotMoneyGainStrategy> botMoneyGainStrategies = {
        {0, 100, 1}, {100, 150, 2}, {200, 200, 3}, {300, 250, 4}, {400, 280, 5}, {500, 310, 6}, {600, 340, 7}};

    static constexpr int kBuildingsInMatch = 3;      // buildings drawn for the whole match
    static constexpr int kStartGoldPenalty = 100;    // taken from the start gold after the bonus
    static constexpr int kBuildingsBeforeUpgrades = 4;  // fewer standing buildings: never upgrade
    static constexpr int kBuildingsBeforeStash = 2;     // at most this many: nothing is stashed
    static constexpr float kLongestDecisionDelayFloor = 2.0f;  // seconds, at any rank

    /// Draws the match's buildings from the set's race, builds the castle (publishing
    /// CastleBuildEvent), pays the start bonus of the rank's income rule and starts deciding.
    /// Called once by the duel controller with the computer's game set.
    void Init(const PlayerGameSet& playerSet) override;
    /// Does nothing: the opponent only follows the match's pause.
    void StopGame() override {}
    /// Upgrades `building` to child `nodeIndex` of its level for Team2; nothing is paid.
    void UpgradeBuilding(Torvane::Building& building, int nodeIndex);

    /// The when-created hook: rank score, timers, decision bounds and the build points.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    const std::vector<BotBuildPoint*>& BuildPoints() const { return buildPoints; }
    const std::vector<Config::BaseBuildingConfig*>& CurrentBuildings() const { return currentBuildings; }
    const BotMoneyGainStrategy& CurrentMoneyStrategy() const { return currentMoneyStrategy; }
    float MaxDecisionDelay() const { return maxDecisionDelay; }
    float MinDecisionDelay() const { return minDecisiondelay; }
    float DecisionTimer() const { return decisionTimer; }
    float MoneyGainTimer() const { return moneyGainTimer; }
    bool Innited() const { return innited; }
    int PlayerRank() const { return playerRank; }
    int BuildingsCount() const { return buildingsCount; }
    float CurrentBuildingUpgradeChance() const { return currentBuildingUpgradeChance; }
    /// The building it has committed to build next, whatever its gold; null when none.
    const Config::BaseBuildingConfig* StashingBuilding() const { return stashingBuilding; }
    /// The opponent's castle; null before Init or when it could not be built.
    Torvane::Castle* Castle() const { return castle.Get(); }

private:
    void ChooseBuildings(const PlayerGameSet& playerSet);
    void CreateCastle(const PlayerGameSet& playerSet);
    void InitBotMoneyGain();
    void MakeDecision();
    void TryBuildRandom();
    bool TryBuildStashed();
    bool TryUpgrade();
    bool TryPlaceBuilding(Config::BaseBuildingConfig& config, BotBuildPoint* point);
    BotBuildPoint* FirstFreePoint() const;
    int Price(const Config::BaseBuildingConfig& config) const;
    int Gold() const;
    bool MatchPaused();
    void OnBuildingDestroyed(const BuildingDestroyedEvent& event);

    Engine::Ref<Torvane::GoldManager> goldManager;
    std::vector<BotBuildPoint*> buildPoints;  // children of the controller: its own tree
    std::vector<Config::BaseBuildingConfig*> currentBuildings;
    Engine::Ref<BuildingsLimitManager> buildingsLimitManager;
    float maxDecisionDelay = 10.0f;
    float minDecisiondelay = 0.0f;
    BotMoneyGainStrategy currentMoneyStrategy;
    float decisionTimer = 0.0f;
    float moneyGainTimer = 0.0f;
    bool innited = false;
    int playerRank = 0;
    int buildingsCount = 0;
    float currentBuildingUpgradeChance = 0.0f;
    Config::BaseBuildingConfig* stashingBuilding = nullptr;  // assets live for the whole run

    Engine::Ref<Torvane::Castle> castle;
    Engine::Ref<Core::GameController> gameController;
    std::vector<BotBuildPoint*> upgradeCandidates;  // kept to reuse its capacity
    bool subscribed = false;
};

}  // namespace Torvane
