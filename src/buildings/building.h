#pragma once

#include <cstddef>
#include <vector>

#include "core/i_pauseble.h"
#include "data/building_upgrade_node.h"
#include "data/i_configurable_building.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "data/team.h"

namespace Torvane::Engine {
class AudioSource;
class Collider;
class GameObject;
class LocalAvoidance;
class Transform;
}  // namespace Torvane::Engine

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane::Core::EventsBus::Events {
class UserGoldChangedEvent;
}

namespace Torvane {

class AudioManager;
class BuildingBehavior;
class BuildingHealthBar;
class BuildingStats;
class BuildingsLimitManager;
class IGoldManager;
class IBuildingLevelLabel;
class IBuildingUpgradeArrow;
class IDamageable;
class UnitSpawn;

/// The core of a building: its level on the upgrade tree, the upgrade arrow, freezing,
/// selling and the destruction sequence. The unit producer, income and health bar are
/// sibling components that follow it.
///
/// The template wires the "editor" fields; they point into the building's own object tree.
/// The level label, upgrade arrow, select circle and destroy sound may be absent.
class Building : public Engine::Behaviour, public Config::IConfigurableBuilding, public Core::IPauseble {
public:
    Engine::Event<> OnReady;      // placed: production starts
    Engine::Event<> OnUpgrade;    // never raised
    Engine::Event<> OnDestroyed;  // once, when destroyed or sold

    // Editor fields (set by the template).
    Engine::Transform* spawnPoint = nullptr;  // where produced units appear
    BuildingBehavior* behavior = nullptr;
    BuildingStats* stats = nullptr;
    BuildingHealthBar* healthBar = nullptr;      // may be absent
    IBuildingLevelLabel* levelLabel = nullptr;  // may be absent
    Engine::Collider* col = nullptr;
    Engine::AudioSource* destroySource = nullptr;  // may be absent
    Engine::GameObject* selectCircle = nullptr;    // may be absent

    // IPauseble: the producer stops and starts again (a frozen building still waits).
    void Pause() override;
    void UnPause() override;

    void Awake() override;  // the when-created hook
    void Start() override;
    void OnDestroy() override;

    /// A level-1 building of `config`, at full health of that level.
    void Init(const Torvane::Config::BaseBuildingConfig& config) override;
    /// Replaces the freeze in force (if any) and suspends production.
    virtual void Freeze();
    /// Removes the freeze in force (if any) and resumes production where its countdown stood.
    virtual void Unfreeze();

    /// Called by the behaviour's Place: label on, local avoidance on, arrow refreshed,
    /// OnReady raised.
    void Build();
    /// Moves to child `nodeIndex` of the current level. For Team1 a level without upgrades
    /// answers false and changes nothing. Does not pay: callers pay the child's Cost. Throws
    /// std::invalid_argument when `nodeIndex` names no child.
    bool UpgradeBuilding(int nodeIndex, Torvane::Team team = Torvane::Team::Team1);
    /// Destroys the building and credits the current level's SumForSale to the user, whoever
    /// owns it. A building that is no longer standing is not sold again.
    void SellBuilding();
    /// The destruction sequence; later calls do nothing.
    void Destroy();
    void Select();
    void Deselect();
    void BlockUpdate(bool status) { updateBlocked = status; }
    /// The floating gold label of one income tick over the building.
    void ShowGoldIncome();
    void ShowArrowIfAnyUpdateIsAvailable();
    /// Shows the arrow with `status`; hides it whenever updates are blocked.
    void ShowArrow(bool status);
    /// True when a child of the current level is available and the user can pay its Cost.
    bool AnyUpdateAvaialble();
    /// The effects attached to the building (the stop effect registers itself).
    void AddAffector(Engine::Behaviour& affector);
    void RemoveAffector(Engine::Behaviour& affector);
    /// Stops and removes the first freeze among the affectors; nothing when there is none.
    void RemoveLastFreezeAffect();
    /// Hit points at 0 or below destroy the building.
    void OnDamage();

    BuildingBehavior* Behavior() const { return behavior; }
    const Torvane::Config::BaseBuildingConfig* Config() const { return config; }
    const Torvane::Config::BuildingUpgradeNode& CurrentLevelConfig() const { return currentLevelConfig; }
    Torvane::IGoldManager* GoldManager() const { return goldManager.Get(); }
    bool SpawnBlocked() const { return spawnBlocked; }
    Engine::Transform* SpawnPoint() const { return spawnPoint; }
    int Lvl() const { return lvl; }
    bool IsStanding() const { return isStanding; }
    IDamageable* Damageable() const { return damageable; }
    bool UpdateBlocked() const { return updateBlocked; }
    bool Selected() const { return selected; }
    UnitSpawn* Spawn() const { return unitSpawn; }
    IBuildingUpgradeArrow* UpgradeArrow() const { return upgradeArrow; }
    std::size_t AffectorCount() const;

protected:
    const Torvane::Config::BaseBuildingConfig* config = nullptr;  // assets live for the whole run
    Torvane::Config::BuildingUpgradeNode currentLevelConfig;
    int lvl = 0;
    bool spawnBlocked = false;
    bool isStanding = true;
    bool updateBlocked = false;
    bool selected = false;

private:
    void OnUserGoldChanged(const Core::EventsBus::Events::UserGoldChangedEvent& event);
    void ShowLevel();
    void SetLabelActive(bool active);
    void SetHealthBarActive(bool active);
    Torvane::IGoldManager* FindGoldManager();
    BuildingsLimitManager* FindLimitManager();
    AudioManager* FindAudioManager();
    Engine::Routine Sink();

    UnitSpawn* unitSpawn = nullptr;
    IDamageable* damageable = nullptr;
    IBuildingUpgradeArrow* upgradeArrow = nullptr;
    Engine::LocalAvoidance* avoidanceController = nullptr;
    Engine::Ref<Torvane::IGoldManager> goldManager;
    Engine::Ref<BuildingsLimitManager> buildingsLimitManager;
    Engine::Ref<AudioManager> audioManager;
    std::vector<Engine::Ref<Engine::Behaviour>> buildingAffectors;
    bool subscribedToDamage = false;
    bool subscribedToGold = false;
};

}  // namespace Torvane
