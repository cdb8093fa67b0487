/*
 * Builds the complete battle setting that the tower tests share. SetUp registers prefabs for
 * units, shots, hammer effects and two towers, then fills the configs that refer to those prefabs
 * by name. MakeTower creates and places a tower from such a config, and Enemy spawns a unit and
 * announces it on the event bus so that the unit registry can list it. From there a test drives
 * everything with Step and reads the outcome through Hp, AttackOf or the recorded attacks. Tower
 * prefabs hold pointers to the fixture's config members, so a test can change a shot or effect
 * config and the towers see it.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "buildings/attacking_building.h"
#include "buildings/building_fixture.h"
#include "buildings/melee_building_attack.h"
#include "buildings/range_building_attack.h"
#include "data/projectile_config.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "projectiles/hammer_effect_lvl1.h"
#include "projectiles/hammer_effect_lvl2.h"
#include "projectiles/hammer_effect_lvl3.h"
#include "units/projectile.h"
#include "buildings/unit_manager.h"

namespace Torvane::Testing {

/// The shot of a ranged tower of level N: a class per level, so a test sees which one flew.
template <int N>
class TowerShot final : public Projectiles::Projectile {};
// One config type per level binds the config to the projectile class of that level, which is what
// makes the levels distinguishable by type.
template <int N>
class TowerShotConfig final : public ProjectileConfigOf<TowerShot<N>, SetUp::Always> {};

/// A battle with towers: the building fixture's state, a unit registry, a ranged and a melee
/// tower template (two renderers, a gun on a handle, a launch point, a shot sound; the melee
/// one strikes through an animation whose hit event calls OnAttacked), three levels whose
/// Damage and AttackDelay differ, and one projectile and one hammer effect per level.
class TowerFixture : public BuildingFixture {
protected:
    static constexpr const char* kRangePrefab = "TowerFixture/RangeTower";
    static constexpr const char* kMeleePrefab = "TowerFixture/MeleeTower";
    // Tests place enemies inside this distance, up to 7 away, and move one to 10 to take it out of
    // reach.
    static constexpr float kRange = 8.0f;
    static constexpr float kStrikeClip = 0.5f;  // seconds; the hit at its middle

    // Ground and air enemies share this class; only the target type given to the two prefabs
    // separates them.
    class Raider final : public Unit {};

    void SetUp() override {
        // The base fixture comes first because the registrations and the UnitManager object below
        // are built on its state.
        BuildingFixture::SetUp();
        RegisterUnitPrefab<Raider>({}, "TowerFixture/Raider");
        RegisterUnitPrefab<Raider>({.type = TargetType::AirUnit}, "TowerFixture/Flyer");
        units = &Engine::World::CreateGameObject("UnitManager").AddComponent<UnitManager>();

        RegisterShot<1>(shot1, 40.0f);
        RegisterShot<2>(shot2, 40.0f);
        RegisterShot<3>(shot3, 40.0f);
        RegisterHammer<HammerEffectLvl1>(hammer1, "TowerFixture/Hammer1");
        RegisterHammer<HammerEffectLvl2>(hammer2, "TowerFixture/Hammer2");
        RegisterHammer<HammerEffectLvl3>(hammer3, "TowerFixture/Hammer3");

        // Both tower builders capture this, because they take the addresses of the config members.
        // They may run only while the fixture is alive.
        Engine::PrefabRegistry::Register(
            Engine::Prefab(kRangePrefab, [this](Engine::GameObject& root) { BuildTower(root, false); }));
        Engine::PrefabRegistry::Register(
            Engine::Prefab(kMeleePrefab, [this](Engine::GameObject& root) { BuildTower(root, true); }));

        FillTowerConfig(rangeConfig, "ArcherTower", kRangePrefab);
        FillTowerConfig(meleeConfig, "HammerTower", kMeleePrefab);
        Step(1);  // the registry wakes before the towers look it up
    }

    static void FillTowerConfig(Config::BaseBuildingConfig& c, const std::string& name, const std::string& prefab) {
        c.SetAssetIdentity(name, "BaseBuildingConfig");
        c.templatePrefab = prefab;
        c.attackRange = kRange;
        // The levels form a chain, each the only child of the one before, so UpgradeBuilding(0)
        // leads from 1 to 2 to 3. Level 2 has to be in the tree before level 3 can be attached to
        // it.
        c.levelUpgradesTree = TowerLevel(1, 10.0f, 1.0f);
        c.levelUpgradesTree.Nodes.push_back(TowerLevel(2, 20.0f, 0.5f));
        c.levelUpgradesTree.Nodes[0].Nodes.push_back(TowerLevel(3, 30.0f, 0.25f));
    }

    // Damage and delay are passed in so that each level differs in both, and hit points follow the
    // level: 100, 200, 300.
    static Config::BuildingUpgradeNode TowerLevel(int level, float damage, float attackDelay) {
        Config::BuildingUpgradeNode node;
        node.Config.Level = level;
        node.Config.MaxHp = 100 * level;
        node.Config.Damage = damage;
        node.Config.AttackDelay = attackDelay;
        node.Config.UpdateAvialable = true;
        return node;
    }

    template <int N>
    void RegisterShot(TowerShotConfig<N>& shot, float speed) {
        // The name is derived from N, so each level has its own prefab, for example
        // "TowerFixture/Shot2". The config finds its prefab only through this string.
        const std::string prefab = "TowerFixture/Shot" + std::to_string(N);
        Engine::PrefabRegistry::Register(
            Engine::Prefab(prefab, [](Engine::GameObject& root) { root.AddComponent<TowerShot<N>>(); }));
        shot.SetAssetIdentity("TowerShot" + std::to_string(N), "ArrowProjectileConfig");
        shot.templatePrefab = prefab;
        shot.speed = speed;
        shot.hitDistance = 0.3f;
        shot.destroyDelay = 0.5f;
    }

    // TEffect has to be named by the caller and TConfig is deduced. The same string serves as
    // prefab key and asset name, so it must be unique for each level.
    template <class TEffect, class TConfig>
    static void RegisterHammer(TConfig& config, const std::string& prefab) {
        Engine::PrefabRegistry::Register(
            Engine::Prefab(prefab, [](Engine::GameObject& root) { root.AddComponent<TEffect>(); }));
        config.SetAssetIdentity(prefab, "HammerEffectConfig");
        config.baseTemplate = prefab;
        config.duration = 1.0f;
    }

    // A two-state machine: the attack's trigger leads from Idle to Strike, and the end of the
    // strike clip leads back to Idle, ready for the next trigger.
    static std::shared_ptr<const Engine::AnimatorController> StrikeAnimations() {
        auto c = std::make_shared<Engine::AnimatorController>("TestHammerTower");
        c->AddTrigger(MeleeBuildingAttack::kStartAttackTrigger);
        c->AddState("Idle", {"idle", 1.0f, true});
        // The event time is a fraction of the clip: 0.5 of 0.5 s puts the hit 0.25 s after the
        // strike begins. The event name must match the one bound in BuildTower, or no damage is
        // dealt.
        c->AddState("Strike", {"strike", kStrikeClip, false, {{0.5f, "OnAttacked"}}});
        c->AddTransition("Idle", "Strike").OnTrigger(MeleeBuildingAttack::kStartAttackTrigger);
        c->AddTransition("Strike", "Idle").AtExitTime(1.0f);
        return c;
    }

    // Both tower kinds get the same body, and only the attack component and its wiring depend on
    // melee. Components are added first and then linked by pointer, since several of them refer to
    // each other.
    void BuildTower(Engine::GameObject& root, bool melee) {
        root.tag = "Building";
        auto& col = root.AddComponent<Engine::BoxCollider>();
        col.SetSize({2, 2, 2});
        col.SetIsTrigger(true);
        root.AddComponent<Engine::MeshFilter>("Box");
        auto& base = root.AddComponent<Engine::MeshRenderer>(Engine::Material("Standard", "TowerBase"));
        Engine::GameObject& roofObject = Child(root, "Roof", {0, 2, 0});
        roofObject.AddComponent<Engine::MeshFilter>("Cone");
        auto& roof = roofObject.AddComponent<Engine::MeshRenderer>(Engine::Material("Standard", "TowerRoof"));
        auto& stats = root.AddComponent<BuildingStats>();
        auto& tower = root.AddComponent<AttackingBuilding>();
        auto& behavior = root.AddComponent<BuildingBehavior>();
        auto& damageable = root.AddComponent<DamageableBuilding>();
        damageable.stats = &stats;
        damageable.building = &tower;
        behavior.renderers = {&base, &roof};
        behavior.col = &col;
        behavior.building = &tower;

        // The launch point hangs below the gun and the gun below the handle, so turning the handle
        // carries both along. With zero offsets for the inner two, shots leave one unit above the
        // tower's root.
        Engine::GameObject& handle = Child(root, "GunHandle", {0, 1, 0});
        Engine::GameObject& gun = Child(handle, "Gun", {0, 0, 0});
        Engine::GameObject& launch = Child(gun, "LaunchPoint", {0, 0, 0});
        Engine::GameObject& sound = Child(root, "ShotSound", {0, 0, 0});
        auto& source = sound.AddComponent<Engine::AudioSource>();
        // With play on awake switched off, a source found playing shows that the attack started
        // it.
        source.SetPlayOnAwake(false);
        source.SetClip(Clip("shot", 0.2f));

        // The branches fill in what is special to each kind; the common fields are then set once
        // through the base pointer.
        BuildingAttack* attack = nullptr;
        if (melee) {
            auto& animator = root.AddComponent<Engine::Animator>();
            animator.SetController(StrikeAnimations());
            auto& strike = root.AddComponent<MeleeBuildingAttack>();
            strike.animator = &animator;
            // Position in the list stands for the level: entry 0 is level 1. Tests shorten or
            // clear the list to create a level with nothing configured.
            strike.effectConfigs = {&hammer1, &hammer2, &hammer3};
            // This links the clip's event to the damage code. The delegate refers to this very
            // component, so each tower's animation drives its own attack.
            animator.BindEvent("OnAttacked", Engine::Delegate<void()>(&strike, &MeleeBuildingAttack::OnAttacked));
            attack = &strike;
        } else {
            auto& shoot = root.AddComponent<RangeBuildingAttack>();
            // The melee tower has a launch point object too, but only the ranged attack is given
            // it.
            shoot.launchPoint = &launch.transform();
            shoot.projectileConfigs = {&shot1, &shot2, &shot3};
            attack = &shoot;
        }
        attack->building = &tower;
        attack->audioSource = &source;

        tower.spawnPoint = &Child(root, "SpawnPoint", {0, 0, 3}).transform();
        tower.behavior = &behavior;
        tower.stats = &stats;
        tower.col = &col;
        tower.buildingAttack = attack;
        tower.gunHandle = &handle.transform();
        tower.gun = &gun.transform();
        tower.immortalMaterial = Engine::Material("Standard", "ImmortalStone");
        tower.immortalTowerMaterial = Engine::Material("Standard", "ImmortalTower");
    }

    /// A tower of `config` placed for `team` at `position`; one frame has run.
    AttackingBuilding& MakeTower(Config::BaseBuildingConfig& towerConfig, Torvane::Team team = Torvane::Team::Team1,
                                 Engine::Vector3 position = {}) {
        auto* tower = towerConfig.CreateAs<AttackingBuilding>();
        // Throws instead of using a GoogleTest ASSERT, which returns without a value and so cannot
        // be used in a function that returns a reference.
        if (!tower) throw std::logic_error("TowerFixture: the factory made no tower");
        // The tower is moved before it is placed, so placement takes effect at the final position.
        tower->Behavior()->MoveTo(position);
        tower->Behavior()->Place(team);
        Step(1);
        return *tower;
    }

    /// A unit of `team` at `position`, announced to the registry.
    Raider& Enemy(Engine::Vector3 position, Torvane::Team team = Torvane::Team::Team2, bool air = false) {
        Raider& raider = Spawn(air ? flyerConfig : raiderConfig, team);
        // The position is set before the event goes out, so listeners find the unit where the test
        // wants it and not at its spawn point.
        raider.transform().SetPosition(position);
        Core::EventsBus::EventBusController::I().Bus().Publish(Events::UnitSpawnedEvent(raider));
        return raider;
    }

    static float Hp(Unit& unit) { return DamageOf(unit).HP(); }
    static BuildingAttack& AttackOf(AttackingBuilding& tower) { return *tower.buildingAttack; }

    /// Records every OnAttack of the tower's attack.
    void Watch(AttackingBuilding& tower) {
        // Targets are recorded in order, repeats included. Attacks made before this call are
        // missing from the list, so call it before an enemy comes into range.
        AttackOf(tower).OnAttack.Subscribe(
            Engine::Delegate<void(IDamageable&)>([this](IDamageable& target) { attacks.push_back(&target); }));
    }

    // Set in SetUp. The component belongs to its game object in the world, not to the fixture.
    UnitManager* units = nullptr;
    // Registered prefabs keep the addresses of these configs, so they are members and not locals
    // of SetUp. Changing a speed here before the tower fires affects the next shot.
    TowerShotConfig<1> shot1;
    TowerShotConfig<2> shot2;
    TowerShotConfig<3> shot3;
    HammerEffectConfig hammer1;
    HammerEffectConfigLvl2 hammer2;
    HammerEffectConfigLvl3 hammer3;
    Config::BaseBuildingConfig rangeConfig;
    Config::BaseBuildingConfig meleeConfig;
    // The prefab names must equal those registered in SetUp; the flyer differs from the raider
    // only in its prefab's air type.
    ConfigOf<Raider> raiderConfig{BasicStats(), "TowerFixture/Raider"};
    ConfigOf<Raider> flyerConfig{BasicStats(), "TowerFixture/Flyer"};
    // Filled by Watch and empty otherwise. The entries are plain pointers, meant for comparing
    // identity.
    std::vector<IDamageable*> attacks;
};

}  // namespace Torvane::Testing
