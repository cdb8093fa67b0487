/*
 * Plays the duel opponent by weighted chance. Awake reads the player's rank and collects the build
 * points; Init then draws the match's set of buildings, puts up the castle, finds the managers and
 * adjusts the starting gold, and Update does nothing before it. Update drives two separate timers,
 * one for decisions and one for the opponent's own income. A decision tries a stashed building
 * first, then perhaps an upgrade, then a random building. The building count and the taken points
 * are kept in step as buildings are placed and lost, and both steer these choices.
 */
#include "ai/game_ai_controller.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "ai/bot_build_point.h"
#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "buildings/building_markup_cost_manager.h"
#include "buildings/buildings_limit_manager.h"
#include "buildings/castle.h"
#include "units/castles_pos_provider.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_destroyed_event.h"
#include "core/events_bus/events/castle_build_event.h"
#include "core/extensions.h"
#include "core/manager_lookup.h"
#include "data/base_building_config.h"
#include "data/base_castle_config.h"
#include "data/race.h"
#include "data/template_factory.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "match/game_context.h"
#include "match/game_controller.h"
#include "data/player_game_set.h"
#include "player/gold_manager.h"
#include "progression/player_rank_service.h"
#include "progression/warleaders_config.h"

namespace Torvane {

namespace {

namespace Events = Core::EventsBus::Events;

constexpr Torvane::Team kTeam = Torvane::Team::Team2;

Core::EventsBus::Interfaces::IEventBus& Bus() { return Core::EventsBus::EventBusController::I().Bus(); }

const char* RaceName(Race race) { return race == Race::Kingdom ? "Kingdom" : "Immortals"; }

}  // namespace

// Has to run before Init, which picks the income rule by playerRank, and before the first
// decision, which needs the build points and the delay range.
void GameAIController::Awake() {
    playerRank = Services::PlayerRankService().GetPlayerScore();
    decisionTimer = startDelay;
    moneyGainTimer = moneyGainDelay;
    buildPoints = GetComponentsInChildren<BotBuildPoint>();
    minDecisiondelay = 0.0f;
    // The longest wait shrinks by one second per ten rank points, with the division rounding down:
    // rank 37 gives 10 - 3 = 7 seconds. The floor takes over once that value falls below it.
    maxDecisionDelay = std::max(kLongestDecisionDelayFloor, static_cast<float>(10 - playerRank / 10));
}

// Undoes the subscription made in Init with a delegate to the same object and method; an opponent
// that was never initialised has nothing to undo.
void GameAIController::OnDestroy() {
    if (subscribed)
        Bus().Unsubscribe<BuildingDestroyedEvent>(Engine::Delegate(this, &GameAIController::OnBuildingDestroyed));
    subscribed = false;
}

void GameAIController::Init(const PlayerGameSet& playerSet) {
    ChooseBuildings(playerSet);
    CreateCastle(playerSet);

    goldManager = Core::FindManager<Torvane::GoldManager>(
        Core::StateRegistry(),
        "GameAIController '{}': no GoldManager in the battle's registry; the opponent cannot pay and builds nothing",
        name());
    // InitBotMoneyGain uses the manager without checking it, so this test guards the call. Without
    // a manager the opponent's starting gold stays untouched.
    if (goldManager) InitBotMoneyGain();
    buildingsLimitManager = Core::FindManager<BuildingsLimitManager>(
        Core::StateRegistry(),
        "GameAIController '{}': no BuildingsLimitManager in the battle's registry; the opponent's buildings are not "
        "counted there",
        name());
    if (!BuildingMarkupCostManager::Instance())
        Engine::Debug::LogError("GameAIController '{}': no BuildingMarkupCostManager; prices carry no mark-up",
                                name());

    if (!subscribed)
        Bus().Subscribe<BuildingDestroyedEvent>(Engine::Delegate(this, &GameAIController::OnBuildingDestroyed));
    subscribed = true;
    // Set even when a manager was not found: the later methods check each manager themselves and
    // leave out what depends on it.
    innited = true;
}

void GameAIController::ChooseBuildings(const PlayerGameSet& playerSet) {
    const bool kingdom = playerSet.Race() == Race::Kingdom;
    const std::vector<Config::BaseBuildingConfig*>& source = kingdom ? allienceBuildings : immortalsBuildings;
    const char* field = kingdom ? "allienceBuildings" : "immortalsBuildings";

    // A random permutation: every building gets a fresh random key, drawn in list order.
    std::vector<std::pair<int, Config::BaseBuildingConfig*>> keyed;
    keyed.reserve(source.size());
    for (Config::BaseBuildingConfig* config : source) {
        if (!config) {
            Engine::Debug::LogError("GameAIController '{}': {} has an empty entry; it is left out", name(), field);
            continue;
        }
        keyed.emplace_back(Engine::Random::Range(0, std::numeric_limits<int>::max()), config);
    }
    // A stable sort leaves equal keys in list order, so the same draws give the same set of
    // buildings.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // Cleared first, so a repeated Init replaces the set instead of adding to it.
    currentBuildings.clear();
    for (const auto& [key, config] : keyed) {
        // Stops at kBuildingsInMatch, which makes the set a random pick from the race's list; a
        // shorter list is taken whole, in shuffled order.
        if (static_cast<int>(currentBuildings.size()) == kBuildingsInMatch) break;
        currentBuildings.push_back(config);
    }
    if (static_cast<int>(currentBuildings.size()) < kBuildingsInMatch)
        Engine::Debug::LogError("GameAIController '{}': {} holds {} buildings for race {}, fewer than {}; the "
                                "opponent plays with what there is",
                                name(), field, currentBuildings.size(), RaceName(playerSet.Race()), kBuildingsInMatch);
}

void GameAIController::CreateCastle(const PlayerGameSet& playerSet) {
    const CastleConfig* castleConfig = playerSet.CastleConfig();
    if (!castleConfig) {
        Engine::Debug::LogError("GameAIController '{}': the computer's game set has no castleConfig; no castle is built",
                                name());
        return;
    }
    CastlesPosProvider* places = castlesPosProvider.Get();
    if (!places) places = CastlesPosProvider::I();
    if (!places || !places->botCastlePos) {
        Engine::Debug::LogError("GameAIController '{}': no CastlesPosProvider with a botCastlePos; castle {} is not built",
                                name(), castleConfig->assetName());
        return;
    }

    // The opponent always plays the first level of the second warleader.
    std::shared_ptr<const Warleaders::WarleadersConfig> warleaders = warleadersConfig;
    // The config set on this component wins; the one in GameContext is used only when that is
    // empty.
    if (!warleaders && GameContext::I()) warleaders = GameContext::I()->warleadersConfig;
    const Warleaders::WarleaderConfig* entry =
        warleaders ? warleaders->GetWarleadersConfig(Warleaders::WarleaderId::Warleader2) : nullptr;
    Warleaders::WarleaderStats stats;
    if (entry && !entry->Levels.empty()) {
        stats = entry->Levels.front().Stats;
    } else {
        Engine::Debug::LogError("GameAIController '{}': warleadersConfig has no level of Warleader2 (Levels); castle {} "
                                "stands with no statistics",
                                name(), castleConfig->assetName());
    }

    auto* created =
        Config::InstantiateTemplate<Torvane::Castle>(castleConfig->templatePrefab, Config::DescribeAsset(*castleConfig));
    // When the template makes nothing, no event is published, but Init goes on with the managers
    // and the gold.
    if (!created) return;
    created->transform().SetPosition(places->botCastlePos->position());
    created->gameObject().SetLayer(static_cast<int>(kTeam));
    created->Init(*castleConfig, stats);
    castle = Engine::Ref<Torvane::Castle>(created);
    // Goes out after position, layer, numbers and the castle reference are set, so a handler never
    // meets a half-prepared castle.
    Bus().Publish(Events::CastleBuildEvent(*created));
}

void GameAIController::InitBotMoneyGain() {
    if (botMoneyGainStrategies.empty()) {
        Engine::Debug::LogError("GameAIController '{}': botMoneyGainStrategies is empty; the opponent gets no bonus "
                                "and no income of its own",
                                name());
        // An all-zero rule makes the bonus and each later payment 0, so Update needs no special
        // case for a missing rule.
        currentMoneyStrategy = BotMoneyGainStrategy{};
    } else {
        currentMoneyStrategy = BotMoneyGainStrategy::ForRank(botMoneyGainStrategies, playerRank);
    }
    goldManager->MakeGoldChange(currentMoneyStrategy.AdditionalGold, kTeam);
    // Taken from the opponent whatever its bonus: with a bonus of 60 and a penalty of 100, the two
    // calls together change its gold by -40.
    goldManager->MakeGoldChange(-kStartGoldPenalty, kTeam);
}

void GameAIController::Update() {
    if (!innited || MatchPaused()) return;
    const float dt = Engine::Time::deltaTime();
    decisionTimer -= dt;
    moneyGainTimer -= dt;
    // MakeDecision sets the next wait itself, whereas the income timer is reset here. Both start
    // afresh, so time overshot within a frame is not carried over.
    if (decisionTimer <= 0.0f) MakeDecision();
    if (moneyGainTimer <= 0.0f) {
        if (Torvane::GoldManager* gold = goldManager.Get()) gold->MakeGoldChange(currentMoneyStrategy.GoldPerSecond, kTeam);
        moneyGainTimer = moneyGainDelay;
    }
}

// Asks for the current controller whenever the cached reference is empty; with none to be found,
// the match counts as running.
bool GameAIController::MatchPaused() {
    Core::GameController* controller = gameController.Get();
    if (!controller) {
        controller = Core::GameController::Current();
        gameController = Engine::Ref<Core::GameController>(controller);
    }
    return controller && controller->GamePaused();
}

void GameAIController::MakeDecision() {
    // Drawn before anything else, so every path below leaves a fresh wait behind, even one that
    // does nothing. The lower end is 0, so two decisions can follow each other closely.
    decisionTimer = Engine::Random::Range(minDecisiondelay, maxDecisionDelay);
    const int points = static_cast<int>(buildPoints.size());
    // The test on points avoids a division by zero when no build point lies below this object.
    const int countTerm = points > 0 ? buildingsCount / points : 0;
    currentBuildingUpgradeChance = std::max(static_cast<float>(countTerm), startBuildingUpgradeChance);

    // A stash that has no free point waits for one without holding up the decision: with
    // every point taken, upgrades are all the opponent can still do.
    if (!stashingBuilding || !TryBuildStashed()) {
        const int draw = Engine::Random::Range(0, 100);
        bool upgraded = false;
        // The draw runs from 0 to 99, so the chance works as a percentage: at 30, draws 0 to 29
        // allow an upgrade. Below kBuildingsBeforeUpgrades buildings no upgrade is tried, whatever
        // the draw.
        if (currentBuildingUpgradeChance > static_cast<float>(draw) && buildingsCount >= kBuildingsBeforeUpgrades)
            upgraded = TryUpgrade();
        // Also reached when an upgrade was due but no building qualified, so the decision can
        // still end in a new building.
        if (!upgraded) TryBuildRandom();
    }
    // Losses can bring the count back down to this limit; a commitment is then dropped and the
    // next decision chooses freely again.
    if (buildingsCount <= kBuildingsBeforeStash) stashingBuilding = nullptr;
}

void GameAIController::TryBuildRandom() {
    // With no free point there is nothing to build, nor to commit to.
    if (currentBuildings.empty() || !goldManager || !FirstFreePoint()) return;
    Config::BaseBuildingConfig* config =
        currentBuildings[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(currentBuildings.size())))];
    const int price = Price(*config);
    const int gold = Gold();
    // Three outcomes by gold. With a price of 100 and maxBuildingStashDelta at 20, 100 or more
    // builds at once, 80 to 99 commits to this building for a later decision if more than
    // kBuildingsBeforeStash stand, and less than 80 does nothing.
    if (gold >= price) {
        TryPlaceBuilding(*config, FirstFreePoint());
    } else if (static_cast<float>(gold) >= static_cast<float>(price) - maxBuildingStashDelta &&
               buildingsCount > kBuildingsBeforeStash) {
        stashingBuilding = config;
    }
}

// Needs a stashed building, which MakeDecision checks before calling. On false the stash is left
// in place, so a later decision can try it again.
bool GameAIController::TryBuildStashed() {
    // Committed: built whatever the gold, which may go below zero.
    if (!TryPlaceBuilding(*stashingBuilding, FirstFreePoint())) return false;
    stashingBuilding = nullptr;
    return true;
}

// Walks the taken points in random order and stops at the first building it can upgrade. False
// tells MakeDecision to try a new building instead.
bool GameAIController::TryUpgrade() {
    if (!goldManager) return false;
    upgradeCandidates.clear();
    for (BotBuildPoint* point : buildPoints)
        if (point->WasTaken()) upgradeCandidates.push_back(point);
    // Without the shuffle, the buildings on the first points would be offered every upgrade before
    // the others.
    Extensions::RandomShuffle(upgradeCandidates);

    for (BotBuildPoint* point : upgradeCandidates) {
        Torvane::Building* building = point->CurrentBuilding();
        if (!building) continue;  // removed without a destruction, as when the battlefield is cleared
        const auto& children = building->CurrentLevelConfig().Nodes;
        if (children.empty()) continue;
        // One child is drawn per building and no other is tried: with children at 50 and 90 and 60
        // gold, drawing the second passes this building over for the current decision.
        const int child = Engine::Random::Range(0, static_cast<int>(children.size()));
        // Compared, not paid: the opponent's upgrades are free.
        if (Gold() >= children[static_cast<std::size_t>(child)].Config.Cost && !building->SpawnBlocked()) {
            UpgradeBuilding(*building, child);
            return true;
        }
    }
    return false;
}

// Shared by the random and the stashed build. It does not check the gold, so the caller decides
// whether the price matters. A null point is allowed and means that none is free; on false nothing
// has been counted, paid or taken.
bool GameAIController::TryPlaceBuilding(Config::BaseBuildingConfig& config, BotBuildPoint* point) {
    if (!point) return false;
    // Made first, so that a template that makes nothing costs neither gold nor a point.
    auto* building = config.CreateAs<Torvane::Building>();
    if (!building) {
        Engine::Debug::LogError("GameAIController '{}': building {} made no Building; nothing is built",
                                name(), config.assetName());
        return false;
    }
    BuildingBehavior* behavior = building->Behavior();
    if (!behavior) {
        Engine::Debug::LogError("GameAIController '{}': building {} has no behavior; nothing is built", name(),
                                config.assetName());
        // The object already exists at this point, so it is switched off and removed rather than
        // left in the scene unplaced.
        building->gameObject().SetActive(false);
        Engine::World::Destroy(building->gameObject());
        return false;
    }
    // From here on there is no early return, so count, gold, limit and point change together. An
    // exit added further down would leave them out of step.
    ++buildingsCount;
    if (Torvane::GoldManager* gold = goldManager.Get()) gold->MakeGoldChange(-Price(config), kTeam);
    if (BuildingsLimitManager* limits = buildingsLimitManager.Get()) limits->AddBuilding(kTeam);
    behavior->MoveTo(point->transform().position() + Engine::Vector3::up() * behavior->OffsetY());
    // This link is what OnBuildingDestroyed later searches to recognise the building as the
    // opponent's own.
    point->SetCurrentBuilding(building);
    behavior->Place(kTeam);
    return true;
}

// Goes by the order of buildPoints: if points 0 and 1 are taken and 0 is freed, the next building
// goes to 0. Null means every point is taken.
BotBuildPoint* GameAIController::FirstFreePoint() const {
    for (BotBuildPoint* point : buildPoints)
        if (!point->WasTaken()) return point;
    return nullptr;
}

// A missing mark-up manager adds 0. The price is worked out anew at each call, so a changed
// mark-up counts from the next one.
int GameAIController::Price(const Config::BaseBuildingConfig& config) const {
    const BuildingMarkupCostManager* markup = BuildingMarkupCostManager::Instance();
    return config.Cost() + (markup ? markup->EastMarkupCost() : 0);
}

int GameAIController::Gold() const {
    const Torvane::GoldManager* gold = goldManager.Get();
    return gold ? gold->BotGoldAmount() : 0;
}

void GameAIController::UpgradeBuilding(Torvane::Building& building, int nodeIndex) {
    building.UpgradeBuilding(nodeIndex, kTeam);
}

void GameAIController::OnBuildingDestroyed(const BuildingDestroyedEvent& event) {
    Torvane::Building* building = event.building;
    if (!building || building->gameObject().layer() == static_cast<int>(Torvane::Team::Team1)) return;
    // Only its own buildings count; a Team2 building that stands on none of its points is
    // someone else's.
    for (BotBuildPoint* point : buildPoints) {
        if (point->CurrentBuilding() != building) continue;
        // A freed point still remembers its old building, so the pointer alone is no proof.
        // Without this test, a repeated event for the same building would lower the count twice.
        if (!point->WasTaken()) continue;
        --buildingsCount;
        // Frees the point for FirstFreePoint and takes it out of the upgrade candidates.
        point->SetCurrentBuilding(nullptr);
        return;
    }
}

}  // namespace Torvane
