/*
 * Connects the user's side of a battle to the event bus. Awake seeds the player's statistics and
 * subscribes to pause and continue, Start finds the managers and subscribes to deaths, and
 * OnDestroy undoes those subscriptions. Init can be called from outside to set up the interface
 * and the castle. From then on Update turns presses into events, while the bus handlers pay gold
 * and lock or unlock the abilities. The sides are told apart by the layer of a game object, which
 * holds its team.
 */
#include "player/user_controller.h"

#include "buildings/building_behavior.h"
#include "buildings/castle.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_clicked_event.h"
#include "core/events_bus/events/building_deselected_event.h"
#include "core/events_bus/events/castle_build_event.h"
#include "core/events_bus/events/game_continue_event.h"
#include "core/events_bus/events/game_pause_event.h"
#include "core/events_bus/events/unit_clicked_event.h"
#include "core/events_bus/events/unit_died_event.h"
#include "core/manager_lookup.h"
#include "data/base_castle_config.h"
#include "data/base_unit_config.h"
#include "data/game_set.h"
#include "data/i_game_context.h"
#include "data/player_game_set.h"
#include "data/template_factory.h"
#include "data/warleader.h"
#include "engine/render/camera.h"
#include "engine/physics/collider.h"
#include "engine/core/debug.h"
#include "engine/ui/event_system.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/tags.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "player/camera_mover.h"
#include "player/gold_manager.h"
#include "player/player_stats.h"
#include "player/user_ability.h"
#include "player/game_ui_behavior.h"
#include "units/castles_pos_provider.h"
#include "units/unit.h"
#include "units/unit.h"
#include "units/unit_stats.h"

namespace Torvane {

namespace {

namespace Events = Core::EventsBus::Events;

Core::EventsBus::Interfaces::IEventBus& Bus() { return Core::EventsBus::EventBusController::I().Bus(); }

// Null when there is no current context or no userGameSet, so each caller needs a branch for that.
// The pointer is borrowed and must not be deleted.
const Warleaders::Warleader* UserWarleader() {
    const IGameContext* context = IGameContext::Current();
    if (!context) return nullptr;
    const auto& set = context->GameSet().userGameSet;
    return set ? set->Warleader().get() : nullptr;
}

}  // namespace

void UserController::Awake() {
    Bus().Subscribe<Events::GamePauseEvent>(Engine::Delegate(this, &UserController::OnGamePause));
    Bus().Subscribe<Events::GameContinueEvent>(Engine::Delegate(this, &UserController::OnGameContinue));
    // The type needs its namespace here because the inherited member function PlayerStats() hides
    // the class name.
    if (Torvane::PlayerStats* stats = PlayerStats()) {
        if (const Warleaders::Warleader* warleader = UserWarleader())
            stats->Init(warleader->WarleadersStats());
        else
            Engine::Debug::LogError(
                "UserController '{}': the game set has no user warleader (userGameSet); the "
                "mana stays as the scene set it",
                name());
        if (gameUIHolder) stats->gameUIHolder = gameUIHolder;
    }
}

void UserController::Start() {
    // SpellsHolder, for one, registers itself in Awake; looking up in Start leaves room for
    // managers that do the same.
    goldManager = Core::FindManager<GoldManager>(
        Core::StateRegistry(), "UserController '{}': no GoldManager in the battle's registry; no bounty is paid",
        name());
    cameraMover = Core::FindManager<CameraMover>(Core::StateRegistry());
    if (GoldManager* gold = goldManager.Get(); gold && gameUIHolder) gold->gameUIHolder = gameUIHolder;
    Bus().Subscribe<UnitDiedEvent>(Engine::Delegate(this, &UserController::OnUnitDie));
    // Tells OnDestroy that Start has run, so an object destroyed before that does not unsubscribe
    // a handler it never added.
    subscribedToDeaths = true;
}

void UserController::OnDestroy() {
    // These delegates are built anew, so each must name the same object and method as the one
    // subscribed in Awake.
    Bus().Unsubscribe<Events::GamePauseEvent>(Engine::Delegate(this, &UserController::OnGamePause));
    Bus().Unsubscribe<Events::GameContinueEvent>(Engine::Delegate(this, &UserController::OnGameContinue));
    if (subscribedToDeaths) Bus().Unsubscribe<UnitDiedEvent>(Engine::Delegate(this, &UserController::OnUnitDie));
}

void UserController::Init(const PlayerGameSet& playerSet) { Init(playerSet, playerSet.IngameBuildingSet()); }

void UserController::Init(const PlayerGameSet& playerSet, const std::vector<Config::BaseBuildingConfig*>& buildingSet) {
    // The interface comes first, so it has been filled by the time CastleBuildEvent goes out. A
    // failure in InitUI is logged there and does not stop the castle from being built.
    InitUI(buildingSet);
    if (const CastleConfig* castle = playerSet.CastleConfig())
        CreateCastle(*castle);
    else
        Engine::Debug::LogError("UserController '{}': the user's game set has no castleConfig; no castle is built",
                                name());
}

void UserController::InitUI(const std::vector<Config::BaseBuildingConfig*>& buildingSet) {
    // An interface set in the editor or left by an earlier Init is kept, and a further call only
    // hides and refills it.
    if (!gameUI) {
        if (gameUILayoutTemplate.empty()) {
            Engine::Debug::LogError("UserController '{}': no gameUILayoutTemplate; the battle has no interface",
                                    name());
            return;
        }
        Engine::GameObject& ui = Engine::World::Instantiate(gameUILayoutTemplate, gameUIHolder.Get());
        gameUI = ui.GetComponentInChildren<GameUI::GameUIBehavior>(true);
        if (!gameUI) {
            Engine::Debug::LogError("UserController '{}': gameUILayoutTemplate '{}' has no GameUIBehavior", name(),
                                    gameUILayoutTemplate.name());
            return;
        }
    }
    // Nothing in this class shows the interface again; that is left to other code.
    gameUI->Hide();
    gameUI->Init(buildingSet);
}

Castle* UserController::CreateCastle(const CastleConfig& castleConfig) {
    CastlesPosProvider* places = castlesPosProvider.Get();
    if (!places) places = CastlesPosProvider::I();
    if (!places || !places->userCastlePos) {
        Engine::Debug::LogError(
            "UserController '{}': no CastlesPosProvider with a userCastlePos; castle {} is not built", name(),
            castleConfig.assetName());
        return nullptr;
    }
    auto* castle =
        Config::InstantiateTemplate<Castle>(castleConfig.templatePrefab, Config::DescribeAsset(castleConfig));
    // Without a castle there is nothing to place, and no CastleBuildEvent is published.
    if (!castle) return nullptr;
    // Position, layer and statistics are all set before the event at the end, so its handlers
    // receive a castle that is ready to use.
    castle->transform().SetPosition(places->userCastlePos->position());
    // The Team value doubles as the layer number. Update and OnUnitDie make the same cast to
    // recognise a side, so the enum and the layers must stay in step.
    castle->gameObject().SetLayer(static_cast<int>(Torvane::Team::Team1));
    if (const Warleaders::Warleader* warleader = UserWarleader()) {
        castle->Init(castleConfig, warleader->WarleadersStats());
    } else {
        Engine::Debug::LogError(
            "UserController '{}': the game set has no user warleader (userGameSet); castle {} "
            "stands with no statistics",
            name(), castleConfig.assetName());
        // Default statistics let Init run all the same, so the castle still stands and is still
        // announced.
        castle->Init(castleConfig, Warleaders::WarleaderStats{});
    }
    Bus().Publish(Events::CastleBuildEvent(*castle));
    return castle;
}

void UserController::StartGame() { UnlockAll(); }

void UserController::StopGame() { LockAll(); }

bool UserController::IsRaycastUI() const { return Engine::EventSystem::IsPointerOverUI(); }

Engine::RectTransform* UserController::GameUIHolder() const { return gameUIHolder.Get(); }

void UserController::Update() {
    if (!Engine::Input::GetMouseButtonDown(0)) return;
    Engine::Camera* camera = cam.Get();
    if (!camera) return;
    // Stored before the tests below, so LastRay() also reports a press that hit nothing or fell on
    // the interface.
    ray = camera->ScreenPointToRay(Engine::Input::mousePosition());
    Engine::RaycastHit hit;
    // A press over a widget must not reach the battlefield behind it. Neither that nor a press
    // that hits nothing publishes an event, so the current selection stays.
    if (!Engine::Physics::Raycast(ray, hit, kTapRayLength) || IsRaycastUI()) return;
    Engine::Collider* collider = hit.collider.Get();
    if (!collider) return;
    Engine::GameObject& tapped = collider->gameObject();

    // Tag and layer are read from the object that carries the collider, while the behaviour may
    // sit on one of its parents. Every path through this block returns before the deselection
    // below, so pressing an enemy building leaves the selection as it was.
    if (tapped.CompareTag(Engine::Tags::Building)) {
        // The computer's buildings cannot be selected.
        if (tapped.layer() != static_cast<int>(Torvane::Team::Team1)) return;
        if (auto* behavior = tapped.GetComponentInParent<BuildingBehavior>())
            Bus().Publish(Events::BuildingClickedEvent(*behavior));
        return;
    }
    // Reached for anything hit that is not a building. A unit therefore causes two events, first
    // the deselection and then its own click.
    Bus().Publish(Events::BuildingDeselectedEvent());
    if (tapped.CompareTag(Engine::Tags::Unit))
        if (auto* stats = tapped.GetComponentInParent<UnitStats>()) Bus().Publish(Events::UnitClickedEvent(*stats));
}

// The bounty is the full configured cost of the unit: an enemy that costs 40 brings the user 40
// gold. Units on other layers, or those that give no money, bring nothing, and without a
// GoldManager the death is ignored here.
void UserController::OnUnitDie(const UnitDiedEvent& event) {
    const Unit* unit = event.Unit;
    if (!unit || !unit->IsGivingMoney() || unit->gameObject().layer() != static_cast<int>(Torvane::Team::Team2)) return;
    const Config::BaseUnitConfig* config = unit->Config();
    if (!config) return;
    if (GoldManager* gold = goldManager.Get()) gold->MakeGoldChange(config->Cost(), Torvane::Team::Team1);
}

void UserController::OnGamePause(const Events::GamePauseEvent&) { LockAll(); }

void UserController::OnGameContinue(const Events::GameContinueEvent&) { UnlockAll(); }

// Empty references in the list are skipped. Locks need not nest: UserSpellCaster, for example,
// keeps a single flag, so one Unlock undoes several Locks.
void UserController::LockAll() {
    for (const auto& ref : abilities)
        if (Core::UserAbility* ability = ref.Get()) ability->Lock();
}

void UserController::UnlockAll() {
    for (const auto& ref : abilities)
        if (Core::UserAbility* ability = ref.Get()) ability->Unlock();
}

}  // namespace Torvane
