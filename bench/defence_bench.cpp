// Frames of a defended battlefield: the user's castle and a row of ranged and melee towers
// shoot and strike at a crowd of enemies that never die, and the castle ticks the income.
// Once the projectiles and effects have warmed up their pools, a frame must not touch the heap.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "buildings/attacking_building.h"
#include "buildings/building_behavior.h"
#include "buildings/building_stats.h"
#include "buildings/castle.h"
#include "buildings/damageable_building.h"
#include "buildings/melee_building_attack.h"
#include "buildings/range_building_attack.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "core/pool.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/base_building_config.h"
#include "data/base_castle_config.h"
#include "data/base_unit_config.h"
#include "data/projectile_config.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "projectiles/hammer_effect_lvl1.h"
#include "projectiles/arrow_projectile.h"
#include "support/allocation_counter.h"
#include "support/bench_game.h"
#include "support/unit_rig.h"
#include "units/unit.h"
#include "buildings/unit_manager.h"

namespace {

using namespace Torvane;
using Data::StatType;

// A two-state machine: the attack trigger moves Idle to Strike, and Strike falls back to Idle by
// itself when its clip has played through, so the next trigger finds it ready. Each call makes a
// new controller, so every melee tower has its own.
std::shared_ptr<const Engine::AnimatorController> StrikeAnimations() {
    auto c = std::make_shared<Engine::AnimatorController>("BenchHammerTower");
    c->AddTrigger(MeleeBuildingAttack::kStartAttackTrigger);
    c->AddState("Idle", {"idle", 1.0f, true});
    // The event name has to match the one bound in BuildTower. With a different name the animation
    // would play but OnAttacked would not be called.
    c->AddState("Strike", {"strike", 0.4f, false, {{0.5f, "OnAttacked"}}});
    c->AddTransition("Idle", "Strike").OnTrigger(MeleeBuildingAttack::kStartAttackTrigger);
    c->AddTransition("Strike", "Idle").AtExitTime(1.0f);
    return c;
}

// The configs are members because the registered prefabs capture this object, and the things they
// build keep the addresses of shot and hammer. The field must not be copied or moved, and must
// outlive all it spawns.
struct Battlefield {
    ArrowConfig shot;
    HammerEffectConfig hammer;
    CastleConfig castleConfig;
    Config::BaseBuildingConfig rangeTower;
    Config::BaseBuildingConfig meleeTower;
    Config::BaseUnitConfig enemy;
    Warleaders::WarleaderStats warleader;

    // The old game and its prefabs are cleared first, then the state is entered and the unit
    // manager made, and only then are the bench's own prefabs registered.
    Battlefield() {
        Engine::Debug::SetEcho(false);
        Bench::ResetGame();
        Engine::PrefabRegistry::Clear();
        Bench::EnterState("DefenceBenchState");
        Engine::World::CreateGameObject("Units").AddComponent<UnitManager>();

        Engine::PrefabRegistry::Register(Engine::Prefab(
            "Bench/Shot", [](Engine::GameObject& root) { root.AddComponent<Projectiles::ArrowProjectile>(); }));
        // Configs find their prefab by name, so this string must equal the registered one. The
        // same holds for the hammer, the castle and the two towers.
        shot.templatePrefab = "Bench/Shot";
        shot.speed = 30.0f;
        shot.hitDistance = 0.3f;
        shot.destroyDelay = 0.2f;
        Engine::PrefabRegistry::Register(
            Engine::Prefab("Bench/Hammer", [](Engine::GameObject& root) { root.AddComponent<HammerEffectLvl1>(); }));
        hammer.baseTemplate = "Bench/Hammer";
        hammer.duration = 0.3f;

        // The builder runs when the castle is created, not here. By then the rest of the
        // constructor has filled in the configs.
        Engine::PrefabRegistry::Register(Engine::Prefab("Bench/Castle", [this](Engine::GameObject& root) {
            auto& col = root.AddComponent<Engine::BoxCollider>();
            col.SetSize({4, 4, 4});
            auto& castle = root.AddComponent<Castle>();
            castle.stats = &root.AddComponent<BuildingStats>();
            castle.collider = &col;
            // Points at the field's own config, so later changes to shot would reach the castle as
            // well.
            castle.projectileConfig = &shot;
        }));
        castleConfig.templatePrefab = "Bench/Castle";
        warleader.MoneyGainSpeed = 1;
        warleader.CastleDamage = 5;
        warleader.CastleAttackDistance = 12;
        warleader.CastleAttackSpeed = 0.1f;
        warleader.CastleHP = 1000;

        Engine::PrefabRegistry::Register(
            Engine::Prefab("Bench/RangeTower", [this](Engine::GameObject& root) { BuildTower(root, false); }));
        Engine::PrefabRegistry::Register(
            Engine::Prefab("Bench/MeleeTower", [this](Engine::GameObject& root) { BuildTower(root, true); }));
        // Both kinds get the same range, health, damage and delay. They differ only in the prefab,
        // and so in the way they attack. A delay of 0.2 seconds is twelve frames.
        for (auto* tower : {&rangeTower, &meleeTower}) {
            tower->attackRange = 10.0f;
            tower->levelUpgradesTree.Config.MaxHp = 500;
            tower->levelUpgradesTree.Config.Damage = 1.0f;
            tower->levelUpgradesTree.Config.AttackDelay = 0.2f;
        }
        rangeTower.templatePrefab = "Bench/RangeTower";
        meleeTower.templatePrefab = "Bench/MeleeTower";

        // Huge health: the crowd must stand through every iteration.
        enemy.stats = {Stat(1e30f, StatType::Health), Stat(1e30f, StatType::MaxHealth), Stat(0, StatType::Speed),
                       Stat(1, StatType::Damage), Stat(1, StatType::AttackDelay)};
    }

    // The game goes first, while the configs its objects point to still exist. Then the registry
    // drops the prefabs, whose lambdas hold this object and would otherwise dangle.
    ~Battlefield() {
        Bench::ResetGame();
        Engine::PrefabRegistry::Clear();
    }

    // Called by the two tower prefabs whenever one is instantiated. The shared parts are wired
    // first, then the branch adds one kind of attack, and the rest is joined through the common
    // base pointer.
    void BuildTower(Engine::GameObject& root, bool melee) {
        auto& col = root.AddComponent<Engine::BoxCollider>();
        auto& stats = root.AddComponent<BuildingStats>();
        auto& tower = root.AddComponent<AttackingBuilding>();
        auto& behavior = root.AddComponent<BuildingBehavior>();
        auto& damageable = root.AddComponent<DamageableBuilding>();
        damageable.stats = &stats;
        damageable.building = &tower;
        behavior.col = &col;
        behavior.building = &tower;
        // The handle is a child of the tower and serves both as its spawn point and as its gun
        // handle.
        Engine::GameObject& handle = Engine::World::CreateGameObject("GunHandle");
        handle.transform().SetParent(&root.transform(), false);
        BuildingAttack* attack = nullptr;
        if (melee) {
            auto& animator = root.AddComponent<Engine::Animator>();
            animator.SetController(StrikeAnimations());
            auto& strike = root.AddComponent<MeleeBuildingAttack>();
            strike.animator = &animator;
            strike.effectConfigs = {&hammer};
            // Links the strike animation to the blow: when the clip reaches its event, the
            // animator calls OnAttacked on this component. The delegate holds a raw pointer, which
            // is valid because animator and attack live on the same object.
            animator.BindEvent("OnAttacked", Engine::Delegate<void()>(&strike, &MeleeBuildingAttack::OnAttacked));
            attack = &strike;
        } else {
            auto& shoot = root.AddComponent<RangeBuildingAttack>();
            shoot.projectileConfigs = {&shot};
            attack = &shoot;
        }
        // Tower and attack point at each other, and both links are needed whichever branch was
        // taken.
        attack->building = &tower;
        tower.spawnPoint = &handle.transform();
        tower.behavior = &behavior;
        tower.stats = &stats;
        tower.col = &col;
        tower.buildingAttack = attack;
        tower.gunHandle = &handle.transform();
    }

    // The prefab is a temporary made on each call. Its lambda captures the local unit pointer by
    // reference, which works only because Instantiate runs the builder before it returns. The unit
    // is placed and initialised before the event, so listeners receive it complete.
    void Enemy(Engine::Vector3 position) {
        Unit* unit = nullptr;
        Engine::World::Instantiate(Engine::Prefab("Enemy", [&](Engine::GameObject& root) {
            unit = &Testing::WireUnit(root, {.collider = true}).unit;
        }));
        unit->transform().SetPosition(position);
        unit->Init(enemy, Team::Team2);
        Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::UnitSpawnedEvent(*unit));
    }
};

// The field is declared first so that it is destroyed last, after everything in this function has
// finished with its configs.
void BM_DefendedBattlefieldFrame(benchmark::State& state) {
    Battlefield field;
    Engine::GameObject* castleObject = field.castleConfig.Create();
    // The layer is the team's number, set before Init so the castle already belongs to Team1 when
    // it starts.
    castleObject->SetLayer(static_cast<int>(Team::Team1));
    castleObject->GetComponent<Castle>()->Init(field.castleConfig, field.warleader);

    const int towers = static_cast<int>(state.range(0));
    for (int i = 0; i < towers; ++i) {
        // Even indices become ranged towers and odd ones melee, so an even count splits in half.
        auto* tower = (i % 2 ? field.meleeTower : field.rangeTower).CreateAs<AttackingBuilding>();
        // The tower is moved before it is placed, so it is placed at its final position.
        tower->Behavior()->MoveTo({static_cast<float>(i) * 3.0f, 0, 6});
        tower->Behavior()->Place(Team::Team1);
    }
    // Two enemies per tower, 1.5 apart. Tower i stands at x = 3i, z = 6, and enemy 2i at x = 3i, z
    // = 10, so each tower has a target 4 ahead, well inside its range of 10.
    for (int i = 0; i < towers * 2; ++i) field.Enemy({static_cast<float>(i) * 1.5f, 0, 10});
    // 600 frames are ten seconds, about fifty attack delays of 0.2, which lets shots and effects
    // be created, finished and reused before counting starts.
    for (int i = 0; i < 600; ++i) Engine::Engine::Frame(1.0f / 60.0f);  // pools and lists warm up

    const std::size_t before = Bench::HeapAllocations();
    for (auto _ : state) Engine::Engine::Frame(1.0f / 60.0f);
    const std::size_t allocations = Bench::HeapAllocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // Proof that the defence fires: arrows waiting in the pool, hammer strikes shown.
    state.counters["arrows_pooled"] =
        benchmark::Counter(static_cast<double>(Core::Pool::I().CountOf<Projectiles::ArrowProjectile>()));
    // Like the arrow counter, this is a total read once after the loop, not a rate. Zero would
    // mean that no hammer effect is waiting in the pool.
    state.counters["hammers_pooled"] =
        benchmark::Counter(static_cast<double>(Core::Pool::I().CountOf<HammerEffectLvl1>()));
    // The fit is against towers, though the enemies grow with them at two to one.
    state.SetComplexityN(towers);
}

// The library fills the range with powers of 4, so the sizes are 2, 4, 16 and 32, all even.
BENCHMARK(BM_DefendedBattlefieldFrame)->RangeMultiplier(4)->Range(2, 32)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
