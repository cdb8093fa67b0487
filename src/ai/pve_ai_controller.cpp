/*
 * Plays the computer's side of a level as a script: a coroutine takes one step at a time, and each
 * try ends as done, waiting for gold, or impossible. Init finds the gold manager, subscribes to
 * the bus and collects the points before it starts that coroutine. Building and upgrading draw on
 * Team2's gold, while deaths of Team1 units put gold back, so a waiting step can become affordable
 * later. The build points link the parts: a build records its building there, an upgrade looks it
 * up there, and the destroyed-building handler clears it.
 */
#include "ai/pve_ai_controller.h"

#include <algorithm>

#include "ai/bot_build_point.h"
#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "buildings/castle.h"
#include "buildings/castles_pos_provider.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_destroyed_event.h"
#include "core/events_bus/events/castle_build_event.h"
#include "core/events_bus/events/unit_died_event.h"
#include "core/state/app_state_controller.h"
#include "data/base_building_config.h"
#include "data/base_castle_config.h"
#include "data/base_unit_config.h"
#include "data/template_factory.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "match/game_context.h"
#include "match/player_game_set.h"
#include "player/gold_manager.h"
#include "progression/warleader.h"
#include "progression/warleaders_config.h"
#include "units/unit.h"

namespace Torvane {

namespace {

namespace Events = Core::EventsBus::Events;

// Used both as the team in gold and building calls and, cast to int, as the castle's object layer.
constexpr Torvane::Team kTeam = Torvane::Team::Team2;

Core::EventsBus::Interfaces::IEventBus& Bus() { return Core::EventsBus::EventBusController::I().Bus(); }

// The building standing on the point now, if any.
Building* Standing(const BotBuildPoint& point) {
    // The pointer is tested before IsStanding is called on it. A taken point whose building no
    // longer stands counts as empty.
    Building* building = point.CurrentBuilding();
    return point.WasTaken() && building && building->IsStanding() ? building : nullptr;
}

}  // namespace

void PVEAIController::Init() {
    // A second run would build another castle, add additionalGold again and register both handlers
    // twice.
    if (innited) {
        Engine::Debug::Log("PVEAIController '{}': started already", name());
        return;
    }
    CreateCastle();
    if (auto* states = Core::State::AppStateController::I(); states && states->CurrentState())
        goldManager = states->CurrentState()->GetManagerHolder().GetManager<GoldManager>();
    // Without a manager Gold() returns 0, so a step with a positive cost keeps waiting instead of
    // being passed over.
    if (!goldManager)
        Engine::Debug::LogError("PVEAIController '{}': no GoldManager in the battle's registry; the script cannot pay "
                                "and builds nothing",
                                name());
    Bus().Subscribe<BuildingDestroyedEvent>(Engine::Delegate(this, &PVEAIController::OnBuildingDestroyed));
    Bus().Subscribe<UnitDiedEvent>(Engine::Delegate(this, &PVEAIController::OnUnitDied));
    subscribed = true;
    if (GoldManager* gold = goldManager.Get()) gold->MakeGoldChange(additionalGold, kTeam);

    buildPoints.clear();
    // Both point fields are read whatever the kind of step, and unset ones are dropped. A build on
    // A, an upgrade of A and a build on B give the list A, B.
    for (const BotStepData& step : steps)
        for (const Engine::Ref<BotBuildPoint>& point : {step.BuildPoint, step.UpgradeBuildingPoint})
            if (point && std::find(buildPoints.begin(), buildPoints.end(), point) == buildPoints.end())
                buildPoints.push_back(point);
    innited = true;
    if (!stepsRunning) {
        // Set before the start: if an empty script ran to its end inside StartCoroutine, setting
        // it afterwards would overwrite the routine's false.
        stepsRunning = true;
        StartCoroutine(StepsRoutine());
    }
}

// Each failed check returns before anything is published, and Init carries on, so the script still
// runs without a castle.
void PVEAIController::CreateCastle() {
    if (!castleConfig) {
        Engine::Debug::LogError("PVEAIController '{}': castleConfig is not set; the level has no enemy castle", name());
        return;
    }
    CastlesPosProvider* places = castlesPosProvider.Get();
    if (!places) places = CastlesPosProvider::I();
    if (!places || !places->botCastlePos) {
        Engine::Debug::LogError("PVEAIController '{}': no CastlesPosProvider with a botCastlePos; castle {} is not built",
                                name(), castleConfig->assetName());
        return;
    }
    // The computer's warleader of the game set; without one, the first level of the second
    // warleader, as the duel opponent plays.
    Warleaders::WarleaderStats stats;
    const GameContext* context = GameContext::I();
    const auto& bot = context ? context->GameSet().botGameSet : nullptr;
    if (bot && bot->Warleader()) {
        stats = bot->Warleader()->WarleadersStats();
    } else {
        const Warleaders::WarleaderConfig* entry =
            context && context->warleadersConfig
                ? context->warleadersConfig->GetWarleadersConfig(Warleaders::WarleaderId::Warleader2)
                : nullptr;
        // When the context, the config, the entry or its levels are missing, stats keeps its
        // default values and the castle is still created with them.
        if (entry && !entry->Levels.empty()) stats = entry->Levels.front().Stats;
        Engine::Debug::LogError("PVEAIController '{}': the game set has no computer warleader (botGameSet); castle {} "
                                "takes {}",
                                name(), castleConfig->assetName(),
                                entry && !entry->Levels.empty() ? "the first level of Warleader2" : "no statistics");
    }
    auto* created =
        Config::InstantiateTemplate<Torvane::Castle>(castleConfig->templatePrefab, Config::DescribeAsset(*castleConfig));
    if (!created) return;
    created->transform().SetPosition(places->botCastlePos->position());
    created->gameObject().SetLayer(static_cast<int>(kTeam));
    created->Init(*castleConfig, stats);
    castle = Engine::Ref<Torvane::Castle>(created);
    // Published last, so that subscribers receive a castle that has its position, layer and
    // statistics and that Castle() already returns.
    Bus().Publish(Events::CastleBuildEvent(*created));
}

void PVEAIController::OnDestroy() {
    // A controller destroyed before Init has registered nothing, so there is nothing to remove.
    if (!subscribed) return;
    Bus().Unsubscribe<BuildingDestroyedEvent>(Engine::Delegate(this, &PVEAIController::OnBuildingDestroyed));
    Bus().Unsubscribe<UnitDiedEvent>(Engine::Delegate(this, &PVEAIController::OnUnitDied));
    subscribed = false;
}

void PVEAIController::Update() { timer += Engine::Time::deltaTime(); }

// The index moves only here and only after a result other than Wait. A step short of gold
// therefore holds back the ones behind it, even cheaper ones.
Engine::Routine PVEAIController::StepsRoutine() {
    while (currentStepIndex < static_cast<int>(steps.size())) {
        // Restarted in full for each try, the first included; overshoot is not carried over. With
        // frames of 0.4 s the wait goes 1.0, 0.6, 0.2, -0.2, so the try comes after 1.2 s.
        float wait = kStepSeconds;
        while (wait > 0.0f) {
            co_await Engine::NextFrame();
            // Paused frames still yield but subtract nothing, so the remaining wait survives the
            // pause.
            if (!paused) wait -= Engine::Time::deltaTime();
        }
        const BotStepData& step = steps[static_cast<std::size_t>(currentStepIndex)];
        switch (TryStep(step)) {
            case StepResult::Done: ++currentStepIndex; break;
            case StepResult::Impossible:
                ++skippedSteps;
                ++currentStepIndex;
                break;
            case StepResult::Wait: break;
        }
    }
    stepsRunning = false;
}

PVEAIController::StepResult PVEAIController::TryStep(const BotStepData& step) {
    // Reported as Done, so a deliberate skip does not raise skippedSteps.
    if (step.skip) return StepResult::Done;
    // A step that sets both a building and an upgrade point is only built; its upgrade is never
    // tried, because the index moves on afterwards.
    if (step.BuildBuilding) return TryBuild(step);
    if (step.UpgradeBuildingPoint) return TryUpgrade(step);
    Engine::Debug::LogError("PVEAIController '{}': step {} is neither a skip, a build nor an upgrade; it is passed over",
                            name(), currentStepIndex);
    return StepResult::Impossible;
}

// Obstacles that waiting would not cure are checked before the price, so Wait is returned only for
// lack of gold.
PVEAIController::StepResult PVEAIController::TryBuild(const BotStepData& step) {
    BotBuildPoint* point = step.BuildPoint.Get();
    if (!point) {
        Engine::Debug::LogError("PVEAIController '{}': build step {} ({}) has no BuildPoint; it is passed over", name(),
                                currentStepIndex, step.BuildBuilding->assetName());
        return StepResult::Impossible;
    }
    if (Standing(*point)) {
        // Two buildings on one point would stand inside each other.
        Engine::Debug::LogError("PVEAIController '{}': build step {} ({}) names point '{}', whose building still "
                                "stands; it is passed over",
                                name(), currentStepIndex, step.BuildBuilding->assetName(), point->name());
        return StepResult::Impossible;
    }
    // The exact price is enough: a cost of 50 is met by 50 gold, while 49 waits.
    if (Gold() < step.BuildBuilding->Cost()) return StepResult::Wait;
    // A configuration that makes no placeable building counts as Impossible; waiting would create
    // and destroy the object again at each try.
    return BuildBuilding(*step.BuildBuilding, *point) ? StepResult::Done : StepResult::Impossible;
}

PVEAIController::StepResult PVEAIController::TryUpgrade(const BotStepData& step) {
    BotBuildPoint* point = step.UpgradeBuildingPoint.Get();
    Building* building = point ? Standing(*point) : nullptr;
    if (!building) {
        Engine::Debug::LogError("PVEAIController '{}': upgrade step {} names a point with no standing building (it "
                                "was destroyed or never built); it is passed over",
                                name(), currentStepIndex);
        return StepResult::Impossible;
    }
    // Read at the moment of the try, so the index refers to the level the building has by then.
    // After one upgrade, node 0 means the first child of the new level.
    const auto& children = building->CurrentLevelConfig().Nodes;
    // Must precede the price check, which indexes the list. With two children, 0 and 1 pass and 2
    // does not.
    if (step.UpgradeNode < 0 || step.UpgradeNode >= static_cast<int>(children.size())) {
        Engine::Debug::LogError("PVEAIController '{}': upgrade step {} asks for upgrade {} of a level that has {}; it "
                                "is passed over",
                                name(), currentStepIndex, step.UpgradeNode, children.size());
        return StepResult::Impossible;
    }
    if (Gold() < children[static_cast<std::size_t>(step.UpgradeNode)].Config.Cost) return StepResult::Wait;
    UpgradeBuilding(*building, step.UpgradeNode);
    return StepResult::Done;
}

// Does not compare the price with the balance; TryBuild does that first, and any other caller has
// to do it too.
bool PVEAIController::BuildBuilding(Config::BaseBuildingConfig& config, BotBuildPoint& point) {
    auto* building = config.CreateAs<Building>();
    BuildingBehavior* behavior = building ? building->Behavior() : nullptr;
    if (!behavior) {
        Engine::Debug::LogError("PVEAIController '{}': building {} made no placeable building; nothing is built", name(),
                                config.assetName());
        // The object may exist without a behavior; it is removed here because no point would refer
        // to it.
        if (building) Engine::World::Destroy(building->gameObject());
        return false;
    }
    if (GoldManager* gold = goldManager.Get()) gold->MakeGoldChange(-config.Cost(), kTeam);
    behavior->MoveTo(point.transform().position() + Engine::Vector3::up() * behavior->OffsetY());
    // Recorded before Place, so that code reacting to the placement already finds the building on
    // its point.
    point.SetCurrentBuilding(building);
    behavior->Place(kTeam);
    return true;
}

void PVEAIController::UpgradeBuilding(Building& building, int upgradeNode) {
    const auto& children = building.CurrentLevelConfig().Nodes;
    // An index out of range pays nothing here but is still passed on to the building. The balance
    // is not checked either; TryUpgrade does both checks beforehand.
    if (upgradeNode >= 0 && upgradeNode < static_cast<int>(children.size()))
        if (GoldManager* gold = goldManager.Get())
            gold->MakeGoldChange(-children[static_cast<std::size_t>(upgradeNode)].Config.Cost, kTeam);
    // Comes after the payment because the price belongs to a child of the present level, and the
    // upgrade changes which level is current.
    building.UpgradeBuilding(upgradeNode, kTeam);
}

int PVEAIController::Gold() const {
    const GoldManager* gold = goldManager.Get();
    return gold ? gold->BotGoldAmount() : 0;
}

void PVEAIController::OnBuildingDestroyed(const BuildingDestroyedEvent& event) {
    Building* building = event.building;
    // Team1's buildings are never on these points, so they are turned away before the search.
    if (!building || building->gameObject().layer() == static_cast<int>(Torvane::Team::Team1)) return;
    for (const Engine::Ref<BotBuildPoint>& ref : buildPoints)
        if (BotBuildPoint* point = ref.Get(); point && point->CurrentBuilding() == building) {
            // Clearing the point lets a later build step use it and makes a later upgrade step for
            // it Impossible.
            point->SetCurrentBuilding(nullptr);
            return;
        }
}

void PVEAIController::OnUnitDied(const UnitDiedEvent& event) {
    const Unit* unit = event.Unit;
    // The handler does not look at who killed the unit: the death of a Team1 unit that gives money
    // is enough.
    if (!unit || !unit->IsGivingMoney() || unit->gameObject().layer() != static_cast<int>(Torvane::Team::Team1)) return;
    // The bounty is the unit's full cost: one that costs 30 adds 30 to Team2's gold.
    if (const Config::BaseUnitConfig* config = unit->Config())
        if (GoldManager* gold = goldManager.Get()) gold->MakeGoldChange(config->Cost(), kTeam);
}

}  // namespace Torvane
