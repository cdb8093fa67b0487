/*
 * Runs a computer side that follows a scripted build order. Init has to come first: it puts up the
 * castle, fetches the managers, subscribes to building losses and draws a strategy, and until then
 * Update does nothing. Update counts unpaused time and plays one turn when the timer runs out. A
 * turn acts on the current intention, which is shared with BotBehaviour: it rebuilds, upgrades or
 * takes the next step of the strategy. Losses arrive over the event bus and switch the intention
 * to rebuilding.
 */
#include "ai/bot_controller.h"

#include <algorithm>

#include "ai/bot_behaviour.h"
#include "ai/bot_build_point.h"
#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "buildings/building_markup_cost_manager.h"
#include "buildings/buildings_limit_manager.h"
#include "buildings/castle.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_destroyed_event.h"
#include "core/events_bus/events/castle_build_event.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/base_building_config.h"
#include "data/base_castle_config.h"
#include "data/player_game_set.h"
#include "data/template_factory.h"
#include "data/warleader.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "match/game_context.h"
#include "match/game_controller.h"
#include "player/gold_manager.h"
#include "progression/warleaders_config.h"
#include "units/castles_pos_provider.h"

namespace Torvane {

namespace {

namespace Events = Core::EventsBus::Events;

constexpr Torvane::Team kTeam = Torvane::Team::Team2;

Core::EventsBus::Interfaces::IEventBus& Bus() { return Core::EventsBus::EventBusController::I().Bus(); }

// Adds the mark-up to the asset's own cost, and a missing mark-up manager counts as 0: cost 100
// with a mark-up of 20 gives 120.
int Price(const Config::BaseBuildingConfig& config) {
    const BuildingMarkupCostManager* markup = BuildingMarkupCostManager::Instance();
    return config.Cost() + (markup ? markup->EastMarkupCost() : 0);
}

}  // namespace

// The delegate names the same object and method as the one in Init, and the flag skips the call
// for a bot that never subscribed.
void BotController::OnDestroy() {
    if (subscribed)
        Bus().Unsubscribe<BuildingDestroyedEvent>(Engine::Delegate(this, &BotController::OnBuildingDestroyed));
    subscribed = false;
}

void BotController::Init(const PlayerGameSet& playerSet) {
    CreateCastle(playerSet);
    if (auto* states = Core::State::AppStateController::I(); states && states->CurrentState()) {
        Core::ManagerHolder& registry = states->CurrentState()->GetManagerHolder();
        goldManager = registry.GetManager<Torvane::GoldManager>();
        buildingsLimitManager = registry.GetManager<BuildingsLimitManager>();
    }
    if (!goldManager)
        Engine::Debug::LogError("BotController '{}': no GoldManager in the battle's registry; the bot cannot pay and "
                                "builds nothing",
                                name());
    // The flag keeps a repeated Init from adding a second subscription, which would run the
    // handler twice for one loss.
    if (!subscribed)
        Bus().Subscribe<BuildingDestroyedEvent>(Engine::Delegate(this, &BotController::OnBuildingDestroyed));
    subscribed = true;
    ChooseStrategy(playerSet.Race());
    probabilityOfBuild = standartProbabilityOfBuild;
    innited = true;
    StartGame();
}

// Resets only the step index and the timer; placed buildings, waiting rebuilds, the intention and
// matchSeconds carry over. The first turn comes a full turnTime later, not at once.
void BotController::StartGame() {
    currBuildIndex = 0;
    turnTimer = turnTime;  // one routine of turns: a second start replaces the first
    turning = true;
}

void BotController::ChooseStrategy(Torvane::Race race) {
    const int count = static_cast<int>(botStrategies.size());
    if (count == 0) {
        Engine::Debug::LogError("BotController '{}': botStrategies is empty; the bot only upgrades and rebuilds",
                                name());
        strategyInd = -1;
        return;
    }
    // The Immortals' strategies come first, then the Kingdom's.
    const int first = race == Torvane::Race::Immortals ? 0 : strategiesForRace;
    const int perRace = std::max(1, strategiesForRace);
    // With strategiesForRace at 2, the Immortals draw index 0 or 1 and the Kingdom 2 or 3.
    strategyInd = Engine::Random::Range(first, first + perRace);
    if (strategyInd >= count) {
        Engine::Debug::LogError("BotController '{}': strategy {} of race {} is missing (botStrategies holds {}); "
                                "strategy {} is played",
                                name(), strategyInd, static_cast<int>(race), count, strategyInd % count);
        // Wrapping keeps the index inside the list: with 3 strategies, a drawn 3 becomes 3 % 3 =
        // 0, which may belong to the other race.
        strategyInd %= count;
    }
}

// Null after an empty strategy list, where the index is -1. Turn treats null like a finished order
// and leaves only upgrades and rebuilding.
const BotStrategy* BotController::Strategy() const {
    if (strategyInd < 0 || strategyInd >= static_cast<int>(botStrategies.size())) return nullptr;
    return &botStrategies[static_cast<std::size_t>(strategyInd)];
}

void BotController::CreateCastle(const PlayerGameSet& playerSet) {
    const CastleConfig* castleConfig = playerSet.CastleConfig();
    if (!castleConfig) {
        Engine::Debug::LogError("BotController '{}': the computer's game set has no castleConfig; no castle is built",
                                name());
        return;
    }
    CastlesPosProvider* places = castlesPosProvider.Get();
    if (!places) places = CastlesPosProvider::I();
    if (!places || !places->botCastlePos) {
        Engine::Debug::LogError("BotController '{}': no CastlesPosProvider with a botCastlePos; castle {} is not built",
                                name(), castleConfig->assetName());
        return;
    }
    // A castle needs its warleader's numbers, or it stands with no hit points and no shot.
    Warleaders::WarleaderStats stats;
    if (const std::shared_ptr<Warleaders::Warleader>& warleader = playerSet.Warleader()) {
        stats = warleader->WarleadersStats();
    } else {
        std::shared_ptr<const Warleaders::WarleadersConfig> warleaders = warleadersConfig;
        if (!warleaders && GameContext::I()) warleaders = GameContext::I()->warleadersConfig;
        const Warleaders::WarleaderConfig* entry =
            warleaders ? warleaders->GetWarleadersConfig(Warleaders::WarleaderId::Warleader2) : nullptr;
        if (entry && !entry->Levels.empty())
            stats = entry->Levels.front().Stats;
        else
            Engine::Debug::LogError("BotController '{}': the game set has no warleader and warleadersConfig no level "
                                    "of Warleader2; castle {} stands with no statistics",
                                    name(), castleConfig->assetName());
    }
    auto* created =
        Config::InstantiateTemplate<Torvane::Castle>(castleConfig->templatePrefab, Config::DescribeAsset(*castleConfig));
    if (!created) return;
    created->transform().SetPosition(places->botCastlePos->position());
    created->gameObject().SetLayer(static_cast<int>(kTeam));
    created->Init(*castleConfig, stats);
    castle = Engine::Ref<Torvane::Castle>(created);
    // Published last, so that handlers meet a castle that already has its position, layer and
    // numbers, and that Castle() returns.
    Bus().Publish(Events::CastleBuildEvent(*created));
}

void BotController::Update() {
    // Returning before the time is added is what freezes both the turn timer and matchSeconds
    // during a pause.
    if (!innited || !turning || MatchPaused()) return;
    const float dt = Engine::Time::deltaTime();
    matchSeconds += dt;
    turnTimer -= dt;
    if (turnTimer > 0.0f) return;
    // The timer restarts from the full turnTime, so overshoot is dropped: at 2 seconds, a frame
    // that ends on -0.3 is still followed by a wait of 2. One long frame gives one turn, not
    // several.
    turnTimer = turnTime;
    Turn();
}

// Looks the controller up again while the cached reference is empty, so one that appears later is
// still found. Without any, the match counts as running.
bool BotController::MatchPaused() {
    Core::GameController* controller = gameController.Get();
    if (!controller) {
        controller = Core::GameController::Current();
        gameController = Engine::Ref<Core::GameController>(controller);
    }
    return controller && controller->GamePaused();
}

// Returns a reference, so assigning to Action() writes BotBehaviour's own field when there is one.
// CanUpgrade reads that same field, which keeps the two classes agreed on the intention.
BotAction& BotController::Action() {
    if (BotBehaviour* behaviour = botBehaviour.Get()) return behaviour->botAction;
    return fallbackAction;
}

void BotController::DrawNextAction() {
    // At a probability of 0.6, a draw of 0.45 gives Build and one of 0.75 gives Upgrade.
    Action() = Engine::Random::Range(0.0f, 1.0f) <= probabilityOfBuild ? BotAction::Build : BotAction::Upgrade;
}

void BotController::Turn() {
    if (matchSeconds > kHotUpgradeSeconds && !wasHotUpgrade) probabilityOfBuild = kHotProbabilityOfBuild;
    // For step indexes 0, 1 and 2 this overwrites any other intention, rebuilding included. A step
    // that is too dear is therefore waited for, and no upgrade is tried meanwhile.
    if (currBuildIndex < kForcedBuildSteps) Action() = BotAction::Build;

    if (Action() == BotAction::BuildDestroyed) {
        // After the last waiting loss is rebuilt the intention is still BuildDestroyed, so the
        // following turn ends here. It only changes the intention; the upgrade itself waits for
        // the turn after.
        if (destroyedSteps.empty()) {
            Action() = BotAction::Upgrade;
            return;
        }
        // Copied, because the erase below would invalidate a reference to the front entry.
        const DestroyedStep oldest = destroyedSteps.front();
        if (oldest.config && Gold() >= Price(*oldest.config)) {
            destroyedSteps.erase(destroyedSteps.begin());
            Rebuild(oldest);
        }
        // The turn ends even when the oldest loss was too dear, so it holds back later losses as
        // well as upgrades and new steps.
        return;
    }
    // CanUpgrade carries out the upgrade and draws the next intention, so true means the turn is
    // used up. When it finds nothing to upgrade, the turn goes on to the next build step.
    if (BotBehaviour* behaviour = botBehaviour.Get(); behaviour && behaviour->CanUpgrade()) return;
    const BotStrategy* strategy = Strategy();
    if (!strategy || currBuildIndex >= static_cast<int>(strategy->buildSteps.size())) {
        Action() = BotAction::Upgrade;
        return;
    }
    TryNextStep();
}

// Needs a strategy and an index inside its buildSteps; Turn checks both. The index moves on when a
// step is built or cannot be built at all, and stays when gold is short, so the same step is tried
// again.
void BotController::TryNextStep() {
    BotBuildPoint* step = Strategy()->buildSteps[static_cast<std::size_t>(currBuildIndex)].Get();
    if (!step || !step->BuildingConfig) {
        Engine::Debug::LogError("BotController '{}': step {} of strategy {} names no building (BuildingConfig); it "
                                "is skipped",
                                name(), currBuildIndex, strategyInd);
        ++currBuildIndex;
        return;
    }
    const Config::BaseBuildingConfig& config = *step->BuildingConfig;
    const int price = Price(config);
    if (Gold() < price) return;
    const Engine::Transform* place = step->Point.Get();
    // Placed before anything is paid, so a template that makes nothing costs no gold. A step
    // without a Point uses its own transform.
    Torvane::Building* building = Place(config, (place ? *place : step->transform()).position());
    if (!building) {
        ++currBuildIndex;  // a template that makes no building would stop the order for good
        return;
    }
    DrawNextAction();
    if (Torvane::GoldManager* gold = goldManager.Get()) gold->MakeGoldChange(-price, kTeam);
    step->SetCurrentBuilding(building);
    ++currBuildIndex;
}

void BotController::Rebuild(const DestroyedStep& step) {
    Engine::Debug::Log("BotController '{}': rebuilding {} at ({}, {})", name(), step.config->assetName(),
                       step.position.x, step.position.z);
    // Only x and z come from the lost building. The height starts at offsetY and Place adds the
    // behavior's own offset: 0 and 0.5 give 0.5.
    Place(*step.config, {step.position.x, offsetY, step.position.z});
}

Torvane::Building* BotController::Place(const Config::BaseBuildingConfig& config, Engine::Vector3 position) {
    // Creating changes nothing of the asset: the factory only reads it.
    auto* building = const_cast<Config::BaseBuildingConfig&>(config).CreateAs<Torvane::Building>();
    BuildingBehavior* behavior = building ? building->Behavior() : nullptr;
    if (!behavior) {
        Engine::Debug::LogError("BotController '{}': building {} made no Building with a behavior; nothing is built",
                                name(), config.assetName());
        if (building) Engine::World::Destroy(building->gameObject());
        return nullptr;
    }
    if (BuildingsLimitManager* limits = buildingsLimitManager.Get()) limits->AddBuilding(kTeam);
    // This list is how OnBuildingDestroyed tells the bot's own losses from others, and where
    // Buildings() finds candidates for upgrades.
    buildings.emplace_back(building);
    behavior->MoveTo(position + Engine::Vector3::up() * behavior->OffsetY());
    behavior->Place(kTeam);
    return building;
}

std::vector<Torvane::Building*> BotController::Buildings() const {
    std::vector<Torvane::Building*> standing;
    for (const Engine::Ref<Torvane::Building>& ref : buildings)
        if (Torvane::Building* building = ref.Get(); building && building->IsStanding()) standing.push_back(building);
    return standing;
}

int BotController::Gold() const {
    const Torvane::GoldManager* gold = goldManager.Get();
    return gold ? gold->BotGoldAmount() : 0;
}

void BotController::OnBuildingDestroyed(const BuildingDestroyedEvent& event) {
    Torvane::Building* building = event.building;
    if (!building || building->gameObject().layer() == static_cast<int>(Torvane::Team::Team1)) return;
    auto own = std::find_if(buildings.begin(), buildings.end(),
                            [building](const Engine::Ref<Torvane::Building>& ref) { return ref.Get() == building; });
    if (own == buildings.end()) return;  // a Team2 building someone else placed
    // Removed from the list, so a second event for the same building finds no entry and queues no
    // second rebuild.
    buildings.erase(own);
    Action() = BotAction::BuildDestroyed;
    destroyedSteps.push_back({building->transform().position(), building->Config()});
}

}  // namespace Torvane
