/*
 * Carries a building through its life: Init puts it on level 1 of its upgrade tree, Build makes it
 * live, UpgradeBuilding steps to a child node, and Destroy takes it down and lets it sink before
 * removal. currentLevelConfig is the node in force, and the hit points, meshes, spawn delay,
 * upgrade choices and sale price are read from it. Damage reaches Destroy through the stats'
 * OnDamaged event, while gold changes reach the upgrade arrow through the event bus. isStanding is
 * cleared in Destroy and not set again here; it guards against a second sale or destruction and
 * makes later gold events harmless.
 */
#include "buildings/building.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "audio/audio_manager.h"
#include "buildings/building_behavior.h"
#include "buildings/building_health_bar.h"
#include "buildings/building_stats.h"
#include "buildings/buildings_limit_manager.h"
#include "buildings/i_building_level_label.h"
#include "buildings/i_building_stop_affect.h"
#include "buildings/i_building_upgrade_arrow.h"
#include "buildings/i_gold_manager.h"
#include "buildings/unit_spawn.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_deselected_event.h"
#include "core/events_bus/events/building_destroyed_event.h"
#include "core/events_bus/events/building_upgraded_event.h"
#include "core/events_bus/events/user_gold_changed_event.h"
#include "core/manager_lookup.h"
#include "data/base_building_config.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/navigation/local_avoidance.h"
#include "engine/render/mesh_filter.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "units/i_damageable.h"

namespace Torvane {

namespace {

namespace Events = Core::EventsBus::Events;

constexpr float kSinkSeconds = 3.0f;  // how long a destroyed building sinks before it is removed

Core::EventsBus::Interfaces::IEventBus& Bus() { return Core::EventsBus::EventBusController::I().Bus(); }

// The label and the bar sit on child objects; one wired onto the building's own object is
// left active, or hiding it would switch the whole building off.
void SetChildActive(const Engine::Component& owner, Engine::Component* part, bool active) {
    if (part && &part->gameObject() != &owner.gameObject()) part->gameObject().SetActive(active);
}

}  // namespace

void Building::Awake() {
    if (levelLabel) levelLabel->Show(false);
    if (healthBar) healthBar->Show(false);
    avoidanceController = GetComponent<Engine::LocalAvoidance>();
    // Avoidance stays off until Build, so a building that is not yet placed takes no part in it.
    if (avoidanceController) avoidanceController->SetEnabled(false);
    damageable = GetComponent<IDamageable>();
    unitSpawn = GetComponent<UnitSpawn>();
    upgradeArrow = GetComponentInChildren<IBuildingUpgradeArrow>(true);
}

void Building::Start() {
    goldManager = Core::FindManager<Torvane::IGoldManager>(Core::StateRegistry());
    buildingsLimitManager = Core::FindManager<BuildingsLimitManager>(Core::StateRegistry());
    audioManager = Core::FindManager<AudioManager>(Core::GlobalRegistry());
    Bus().Subscribe<Events::UserGoldChangedEvent>(Engine::Delegate(this, &Building::OnUserGoldChanged));
    // A building can be destroyed before Start has run; the flag tells OnDestroy whether there is
    // a subscription to remove.
    subscribedToGold = true;
}

void Building::OnDestroy() {
    if (subscribedToGold)
        Bus().Unsubscribe<Events::UserGoldChangedEvent>(Engine::Delegate(this, &Building::OnUserGoldChanged));
    subscribedToGold = false;
    // The stats die with this object; their handlers die with it.
}

void Building::Init(const Torvane::Config::BaseBuildingConfig& buildingConfig) {
    config = &buildingConfig;
    // The node is held by value, so an upgrade can replace it with one of its children and leave
    // the shared config as it was.
    currentLevelConfig = buildingConfig.LevelUgradeTree();
    lvl = 1;
    SetHealthBarActive(true);
    SetLabelActive(true);
    ShowLevel();
    // The label and bar are already set up here; without stats only the hit points and the damage
    // handler are left out.
    if (!stats) {
        Engine::Debug::LogError("Building \"{}\": the template sets no stats; the building has no hit points", name());
        return;
    }
    stats->Init(currentLevelConfig.Config.MaxHp);
    // Init runs once per building (they are not pooled), but a repeated call must not hear
    // every hit twice.
    if (!subscribedToDamage) stats->OnDamaged.Subscribe(Engine::Delegate(this, &Building::OnDamage));
    subscribedToDamage = true;
}

void Building::Build() {
    if (levelLabel) levelLabel->Show(true);
    if (avoidanceController) avoidanceController->SetEnabled(true);
    ShowArrowIfAnyUpdateIsAvailable();
    // Raised last, so the handlers find the label, avoidance and arrow already in place.
    OnReady.Invoke();
}

bool Building::UpgradeBuilding(int nodeIndex, Torvane::Team team) {
    const auto& children = currentLevelConfig.Nodes;
    // Only Team1 gets a quiet false at the end of the tree. For another team an empty list goes on
    // to the range check, where even index 0 throws because 0 >= 0.
    if (team == Torvane::Team::Team1 && children.empty()) return false;
    // With two children the valid indexes are 0 and 1. The check stands before the sound and the
    // level change, so a throw leaves the building as it was.
    if (nodeIndex < 0 || static_cast<std::size_t>(nodeIndex) >= children.size())
        throw std::invalid_argument("Building.UpgradeBuilding: nodeIndex " + std::to_string(nodeIndex) +
                                    " names no upgrade of level " + std::to_string(lvl) + " (it has " +
                                    std::to_string(children.size()) + ")");
    if (AudioManager* audio = FindAudioManager()) audio->Play(AudioName::BuildingUpgrade);
    ++lvl;
    // The child is moved out of a copy: assigning a subtree of the node to the node itself
    // would read what it frees.
    Torvane::Config::BuildingUpgradeNode next = children[static_cast<std::size_t>(nodeIndex)];
    currentLevelConfig = std::move(next);
    // Bound only after the move, so it refers to the new level. From here on children, too, names
    // the new level's upgrades, not the list that nodeIndex was checked against.
    const Torvane::Config::BuildingLevelConfig& level = currentLevelConfig.Config;
    if (stats) stats->Init(level.MaxHp);
    if (behavior) {
        const auto& filters = behavior->Filters();
        // Filters and meshes are paired by position, and the shorter list sets the limit: three
        // filters and two meshes change the first two only. An empty mesh entry keeps the mesh
        // from the level before.
        const std::size_t count = std::min(filters.size(), level.renderers.size());
        for (std::size_t i = 0; i < count; ++i)
            if (!level.renderers[i].empty() && filters[i]) filters[i]->SetMesh(level.renderers[i]);
    }
    // Published once the level, stats and meshes are updated, so listeners read the new level. The
    // label, spawn delay and arrow are refreshed only afterwards.
    Bus().Publish(Events::BuildingUpgradedEvent(*this));
    ShowLevel();
    if (unitSpawn) unitSpawn->SetSpawnDelay(static_cast<float>(level.Delay));
    ShowArrowIfAnyUpdateIsAvailable();
    return true;
}

void Building::SellBuilding() {
    if (!isStanding) return;
    // Destroy runs before the payment and clears isStanding, so if the credit raises a gold event,
    // this building ignores it. The price is still readable because Destroy does not touch
    // currentLevelConfig.
    Destroy();
    if (Torvane::IGoldManager* gold = FindGoldManager())
        gold->MakeGoldChange(currentLevelConfig.Config.SumForSale, Torvane::Team::Team1);
    if (AudioManager* audio = FindAudioManager()) audio->Play(AudioName::SellBuilding);
}

void Building::Destroy() {
    if (!isStanding) return;
    // Cleared before anything else happens: a handler of the events below that calls Destroy or
    // SellBuilding again returns at once, and the limit is given back a single time.
    isStanding = false;
    if (col) col->SetEnabled(false);
    // The object's layer number is read as its team, so the layers of the teams must have the same
    // numbers as the Team values.
    if (BuildingsLimitManager* limits = FindLimitManager())
        limits->DeleteBuilding(static_cast<Torvane::Team>(gameObject().layer()));
    Deselect();
    if (levelLabel) levelLabel->Deselect();
    SetHealthBarActive(false);
    SetLabelActive(false);
    Bus().Publish(BuildingDestroyedEvent(*this));
    Bus().Publish(Events::BuildingDeselectedEvent());
    if (destroySource) destroySource->Play();
    OnDestroyed.Invoke();
    // The sinking needs a coroutine on an active object; an inactive building is removed at once
    // instead.
    if (gameObject().activeInHierarchy()) {
        StartCoroutine(Sink());
    } else {
        Engine::World::Destroy(gameObject());
    }
}

Engine::Routine Building::Sink() {
    float elapsed = 0.0f;
    // The frame times are summed, so the length does not depend on the frame rate: steps of 0.5 s
    // end it after six frames. The last step may overshoot three seconds by part of a frame.
    while (elapsed < kSinkSeconds) {
        const float dt = Engine::Time::deltaTime();
        Engine::Transform& t = transform();
        t.SetPosition(t.position() + Engine::Vector3::down() * dt);
        elapsed += dt;
        co_await Engine::NextFrame();
    }
    gameObject().SetActive(false);
    Engine::World::Destroy(gameObject());
}

void Building::Select() {
    selected = true;
    if (selectCircle) selectCircle->SetActive(true);
}

void Building::Deselect() {
    selected = false;
    if (selectCircle) selectCircle->SetActive(false);
}

void Building::ShowGoldIncome() {
    if (Torvane::IGoldManager* gold = goldManager.Get())
        gold->InitGoldAnim(currentLevelConfig.Config.GoldPerSecond, transform());
}

void Building::ShowArrowIfAnyUpdateIsAvailable() {
    // Team2 never gets an arrow, however much gold the user has. A building without a behavior is
    // treated like the user's own.
    const bool enemy = behavior && behavior->Team() == Torvane::Team::Team2;
    ShowArrow(!enemy && AnyUpdateAvaialble());
}

void Building::ShowArrow(bool status) {
    if (!upgradeArrow) return;
    upgradeArrow->Show(updateBlocked ? false : status);
}

bool Building::AnyUpdateAvaialble() {
    Torvane::IGoldManager* gold = FindGoldManager();
    if (!gold) return false;
    // One affordable child is enough. With 150 gold and children costing 100 and 250 the answer is
    // true, but if the cheaper one is not available it is false.
    for (const auto& child : currentLevelConfig.Nodes)
        if (child.Config.UpdateAvialable && child.Config.Cost <= gold->UserGoldAmount()) return true;
    return false;
}

// Duplicates are not filtered: an effect added twice must be removed twice, since RemoveAffector
// erases one entry per call.
void Building::AddAffector(Engine::Behaviour& affector) { buildingAffectors.emplace_back(&affector); }

void Building::RemoveAffector(Engine::Behaviour& affector) {
    auto it = std::find_if(buildingAffectors.begin(), buildingAffectors.end(),
                           [&](const Engine::Ref<Engine::Behaviour>& ref) { return ref.Get() == &affector; });
    if (it != buildingAffectors.end()) buildingAffectors.erase(it);
}

void Building::RemoveLastFreezeAffect() {
    // Affectors whose objects died on their own are dropped on the way.
    std::erase_if(buildingAffectors, [](const Engine::Ref<Engine::Behaviour>& ref) { return !ref.IsAlive(); });
    auto it = std::find_if(buildingAffectors.begin(), buildingAffectors.end(), [](const auto& ref) {
        return dynamic_cast<IBuildingStopAffect*>(ref.Get()) != nullptr;
    });
    if (it == buildingAffectors.end()) return;
    Engine::Behaviour* affect = it->Get();
    // The entry leaves the list before its object is destroyed, so a RemoveAffector call during
    // that teardown finds nothing to erase. The plain pointer was taken first because erasing
    // invalidates the iterator.
    buildingAffectors.erase(it);
    affect->StopAllCoroutines();
    Engine::World::Destroy(affect->gameObject());
}

std::size_t Building::AffectorCount() const {
    return static_cast<std::size_t>(std::count_if(buildingAffectors.begin(), buildingAffectors.end(),
                                                  [](const auto& ref) { return ref.IsAlive(); }));
}

void Building::Freeze() {
    // An earlier freeze is removed before the new one takes hold. A new stop effect should
    // therefore be added after this call; if it were already listed, it could be the one
    // destroyed.
    RemoveLastFreezeAffect();
    if (!unitSpawn) return;
    unitSpawn->StopSpawn();
    spawnBlocked = true;
}

void Building::Unfreeze() {
    RemoveLastFreezeAffect();
    if (!unitSpawn) return;
    unitSpawn->StartSpawn();
    spawnBlocked = false;
}

// Unlike Freeze, this leaves spawnBlocked and the affectors alone, so a freeze stays on record
// through a pause.
void Building::Pause() {
    if (unitSpawn) unitSpawn->StopSpawn();
}

void Building::UnPause() {
    if (unitSpawn) unitSpawn->StartSpawn();
}

void Building::OnDamage() {
    // Further hits on a fallen building may come through here again; Destroy ignores them.
    if (stats && stats->Hp() <= 0) Destroy();
}

void Building::OnUserGoldChanged(const Events::UserGoldChangedEvent&) {
    // The gold belongs to the user, so only standing Team1 buildings have an arrow to refresh.
    if (!isStanding || !behavior || behavior->Team() != Torvane::Team::Team1) return;
    ShowArrowIfAnyUpdateIsAvailable();
}

void Building::ShowLevel() {
    if (!levelLabel || !config) return;
    levelLabel->ClearParrent();
    levelLabel->InstanceCrowns(lvl, config->GetMaxLevels());
}

void Building::SetLabelActive(bool active) {
    // The label is held through an interface; if it is absent or no component, the cast gives null
    // and SetChildActive does nothing.
    SetChildActive(*this, dynamic_cast<Engine::Component*>(levelLabel), active);
}

void Building::SetHealthBarActive(bool active) {
    SetChildActive(*this, healthBar, active);
}

// The computer places and may lose a building in the frame it is made, before Start has run:
// the managers are looked up again when they are missing.
BuildingsLimitManager* Building::FindLimitManager() {
    if (BuildingsLimitManager* limits = buildingsLimitManager.Get()) return limits;
    // A failed lookup leaves the reference empty, so the next call tries again; once found, the
    // manager is reused for as long as it lives.
    buildingsLimitManager = Core::FindManager<BuildingsLimitManager>(Core::StateRegistry());
    return buildingsLimitManager.Get();
}

AudioManager* Building::FindAudioManager() {
    if (AudioManager* audio = audioManager.Get()) return audio;
    audioManager = Core::FindManager<AudioManager>(Core::GlobalRegistry());
    return audioManager.Get();
}

Torvane::IGoldManager* Building::FindGoldManager() {
    if (Torvane::IGoldManager* gold = goldManager.Get()) return gold;
    goldManager = Core::FindManager<Torvane::IGoldManager>(Core::StateRegistry());
    return goldManager.Get();
}

}  // namespace Torvane
