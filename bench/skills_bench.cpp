// Attack skills in steady state: a ranged shot from launch to arrival, and a splash among a
// crowd, must not touch the heap once the projectiles and lists have warmed up.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "core/pool.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/base_unit_config.h"
#include "data/projectile_config.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "units/projectile.h"
#include "support/allocation_counter.h"
#include "support/bench_game.h"
#include "support/unit_rig.h"
#include "units/melee_attack_skill.h"
#include "units/range_attack_skill.h"
#include "units/splesh_skill.h"
#include "units/unit.h"
#include "buildings/unit_manager.h"

namespace {

using namespace Torvane;
using Data::StatType;

// Lands when told to; deactivating puts it back into the pool.
class BenchShot : public Projectiles::Projectile {
public:
    // Ignores both positions and the team and keeps only the callback, so the shot has no flight
    // time and the benchmark decides when it lands.
    void Launch(Engine::Vector3, Torvane::Team, Engine::Vector3, ReachCallback callback) override { reach = callback; }
    void Update() override {}
    // Needs an earlier Launch, since that is what stores the callback. A shot reused from the pool
    // reports to the callback of its latest launch.
    void Arrive() { reach(*this); }

private:
    ReachCallback reach;
};

class BenchShotConfig : public ProjectileConfigOf<BenchShot, SetUp::Always> {};

// The scene both benchmarks fight in. The constructor resets the game before adding anything,
// because the reset would clear the new objects too. The destructor body runs before the members
// are destroyed, so the scene is cleared while `config`, which the units were initialised with,
// still exists.
struct Arena {
    Config::BaseUnitConfig config;
    UnitManager* registry = nullptr;

    Arena() {
        Engine::Debug::SetEcho(false);
        Bench::ResetGame();
        Engine::PrefabRegistry::Clear();
        Bench::EnterState();
        registry = &Engine::World::CreateGameObject("Units").AddComponent<UnitManager>();
        // Huge health: the crowd must stand through every iteration.
        config.stats = {Stat(1e30f, StatType::Health), Stat(1e30f, StatType::MaxHealth), Stat(10, StatType::Damage),
                        Stat(1, StatType::AttackDelay), Stat(0, StatType::Speed),
                        Stat(0.5f, StatType::SpleshDamage), Stat(4, StatType::SpleshRadius)};
    }
    ~Arena() {
        Bench::ResetGame();
        Engine::PrefabRegistry::Clear();
    }

    /// A unit with one skill, set up by `wire` before the unit's Init.
    template <class TSkill, class Wire>
    Unit& Soldier(Torvane::Team team, Engine::Vector3 position, Wire wire) {
        // Both pointers are filled by the prefab's builder, which captures them by reference. It
        // has to run inside Instantiate, as they are dereferenced right after it.
        Unit* unit = nullptr;
        TSkill* skill = nullptr;
        Engine::World::Instantiate(Engine::Prefab("Soldier", [&](Engine::GameObject& root) {
            auto rig = Testing::WireUnit<Unit, Testing::StillAgent, TSkill>(root);
            unit = &rig.unit;
            skill = &rig.skill;
        }));
        unit->transform().SetPosition(position);
        wire(*skill);
        unit->Init(config, team);
        return *unit;
    }

    // Soldier does not publish the spawn event itself, so a unit that should be known through the
    // bus needs this call as well.
    void Announce(Unit& unit) {
        Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::UnitSpawnedEvent(unit));
    }
};

void BM_RangedShotLaunchToArrival(benchmark::State& state) {
    Arena arena;
    // Registered after the Arena is built, because its constructor empties the prefab registry.
    // The name must match `templatePrefab` below.
    Engine::PrefabRegistry::Register(Engine::Prefab("Bench/Shot", [](Engine::GameObject& root) {
        root.AddComponent<BenchShot>();
    }));
    BenchShotConfig shotConfig;
    shotConfig.templatePrefab = "Bench/Shot";
    Skills::RangeAttackSkill* skill = nullptr;
    arena.Soldier<Skills::RangeAttackSkill>(Team::Team1, {0, 0, 0}, [&](Skills::RangeAttackSkill& ranged) {
        ranged.projectileConfig = &shotConfig;
        ranged.launchPoint = &ranged.transform();
        skill = &ranged;
    });
    Unit& target = arena.Soldier<Skills::MeleeAttackSkill>(Team::Team2, {5, 0, 0}, [](Skills::MeleeAttackSkill&) {});

    // Fire, land and recycle: the pool hands the same projectile back each time.
    BenchShot* live = nullptr;
    // The lookup by type is done only in these warm-up rounds, as it builds a list of results. The
    // measured loop keeps using `live`, which is right only while each Execute launches that same
    // object again.
    for (int i = 0; i < 3; ++i) {
        skill->SetTarget(target.DamageBehaviour());
        skill->Execute();
        live = Engine::World::FindObjectsOfType<BenchShot>().front();
        live->Arrive();
        live->gameObject().SetActive(false);
    }

    // The counter runs from program start, so the loop's share is the difference between two
    // readings. This one comes after the warm-up to leave out set-up and first growth.
    const std::size_t before = Bench::HeapAllocations();
    for (auto _ : state) {
        skill->SetTarget(target.DamageBehaviour());
        skill->Execute();
        live->Arrive();
        live->gameObject().SetActive(false);
    }
    const std::size_t allocations = Bench::HeapAllocations() - before;
    // An average per shot: 2 allocations in 1000 iterations show as 0.002, so even a rare one
    // keeps the counter above zero.
    state.counters["allocs_per_shot"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RangedShotLaunchToArrival);

void BM_SplashAmongACrowd(benchmark::State& state) {
    Arena arena;
    const int crowd = static_cast<int>(state.range(0));
    SpleshSkill* skill = nullptr;
    arena.Soldier<SpleshSkill>(Team::Team1, {0, 0, 0}, [&](SpleshSkill& splash) { skill = &splash; });
    Unit* centre = nullptr;
    // Rows of 32 along x: i = 50 is column 18 of row 1 and stands at (36, 0, 2).
    for (int i = 0; i < crowd; ++i) {
        // A 2 x 2 spacing: about a dozen enemies within the radius of 4.
        Unit& enemy = arena.Soldier<Skills::MeleeAttackSkill>(
            Team::Team2, {static_cast<float>(i % 32) * 2.0f, 0, static_cast<float>(i / 32) * 2.0f},
            [](Skills::MeleeAttackSkill&) {});
        arena.Announce(enemy);
        // With 100 enemies this is i = 50, in the second of four rows. With 1000 it is i = 500 at
        // (40, 0, 30), with full rows on both sides.
        if (i == crowd / 2) centre = &enemy;
    }
    skill->SetTarget(centre->DamageBehaviour());
    for (int i = 0; i < 3; ++i) skill->Execute();  // warm-up: the list and the report grow once

    const std::size_t before = Bench::HeapAllocations();
    for (auto _ : state) skill->Execute();
    const std::size_t allocations = Bench::HeapAllocations() - before;
    state.counters["allocs_per_splash"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // Queried after `allocations` is computed, so the growth of this list is not counted. The
    // radius repeats the SpleshRadius stat of 4 and must change with it.
    std::vector<IDamageable*> around;
    arena.registry->GetUnitsInRadius(centre->DamageBehaviour()->ViewTransform().position(), 4, Team::Team1, false,
                                     around);
    state.counters["units_in_radius"] = benchmark::Counter(static_cast<double>(around.size()));
}
BENCHMARK(BM_SplashAmongACrowd)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
