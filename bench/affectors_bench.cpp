// Frames of a battlefield with slowing dirt patches that enemy units keep walking in and out
// of, and with corruption clouds that tick over crowds of enemies. A steady frame must not
// touch the heap.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "core/pool.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/base_unit_config.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/physics/sphere_collider.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "projectiles/area_affector.h"
#include "projectiles/periodic_area_affector.h"
#include "support/allocation_counter.h"
#include "support/bench_game.h"
#include "support/unit_rig.h"
#include "data/stat_modifier.h"
#include "units/unit.h"
#include "buildings/unit_manager.h"

namespace {

using namespace Torvane;
using Engine::Vector3;

// Adds nothing to Unit. It gives the rig a concrete type to wire and the same type to look up
// again in AddUnit.
class BenchUnit : public Unit {};

// The units vector holds borrowed pointers: the engine's world owns the objects, and the
// destructor resets the engine. A pointer or reference taken from the field must therefore not be
// used after the field is gone.
struct Battlefield {
    Config::BaseUnitConfig config;
    std::vector<Unit*> units;

    // The old game is cleared before the new state is entered, and the unit manager is created
    // before any unit, so it already exists when AddUnit announces the first one.
    Battlefield() {
        Engine::Debug::SetEcho(false);
        Bench::ResetGame();
        Bench::EnterState();
        Engine::World::CreateGameObject("UnitManager").AddComponent<UnitManager>();
        // Health is far beyond what cloud hits of 1 can wear down, so the crowd keeps its size and
        // late frames cost the same as early ones.
        config.stats = {Stat(1e9f, Data::StatType::Health), Stat(1e9f, Data::StatType::MaxHealth),
                        Stat(3, Data::StatType::Speed),      Stat(1, Data::StatType::AttackDelay),
                        Stat(5, Data::StatType::Damage)};
    }

    ~Battlefield() {
        Engine::Engine::Reset();
        Core::EventsBus::EventBusController::I().Clear();
        Core::State::AppStateController::ResetInstance();
    }

    // The prefab is a static built on the first call and shared by later runs. That works because
    // its lambda captures nothing, so it never refers to a Battlefield that has been destroyed.
    // The spawn event goes out last, when the unit already has its stats, team and position.
    Unit& AddUnit(Vector3 position) {
        static const Engine::Prefab prefab("BenchUnit", [](Engine::GameObject& root) {
            Testing::WireUnit<BenchUnit>(root, {.collider = true});
        });
        Engine::GameObject& object = Engine::World::Instantiate(prefab);
        auto* unit = object.GetComponent<BenchUnit>();
        unit->Init(config, Torvane::Team::Team2);
        object.transform().SetPosition(position);
        Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::UnitSpawnedEvent(*unit));
        units.push_back(unit);
        return *unit;
    }
};

// The duration of 1e6 seconds outlasts the run, so no area expires while frames are timed. The
// slowdown is written as an Increase by a negative amount. The returned reference points into the
// world and ends with it.
template <class TArea>
TArea& AddArea(Vector3 position) {
    Engine::GameObject& object = Engine::World::CreateGameObject("Area");
    object.transform().SetPosition(position);
    auto& trigger = object.AddComponent<Engine::SphereCollider>();
    trigger.SetRadius(2.0f);
    trigger.SetIsTrigger(true);
    auto& area = object.AddComponent<TArea>();
    area.SetDuration(1e6f);
    area.SetStatModifier(StatModifier(Data::StatType::Speed, ModifierType::Increase, -1.5f));
    return area;
}

// Callers warm the field up first, because the allocation count starts on entry. Moving the units
// is part of the timed loop, so the walking bench pays for it as well as for the frame.
void Measure(benchmark::State& state, Battlefield& field, bool walk) {
    const std::size_t before = Bench::HeapAllocations();
    int frame = 0;
    for (auto _ : state) {
        if (walk) {
            // Every unit steps in and out of its patch on alternate frames.
            const float offset = (frame++ & 1) ? 0.0f : 6.0f;
            for (Unit* unit : field.units) {
                Vector3 p = unit->transform().position();
                p.z = offset;
                unit->transform().SetPosition(p);
            }
        }
        Engine::Engine::Frame(1.0f / 60.0f);
    }
    const std::size_t allocations = Bench::HeapAllocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.SetComplexityN(state.range(0));
}

void BM_DirtPatchesWithUnitsWalkingThrough(benchmark::State& state) {
    Battlefield field;
    const int patches = static_cast<int>(state.range(0));
    for (int i = 0; i < patches; ++i) {
        // Patches stand 32 to a row, 6 apart, so trigger spheres of radius 2 leave a gap of 2
        // between neighbours. Patch 33 is column 1 of row 1: x = 6 - 96 = -90, z = 12.
        const Vector3 center{static_cast<float>(i % 32) * 6.0f - 96.0f, 0, static_cast<float>(i / 32) * 12.0f};
        AddArea<Affectors::AreaAffector>(center);
        for (int u = 0; u < 4; ++u) field.AddUnit(center + Vector3{static_cast<float>(u) * 0.3f, 0, 0});
    }
    // The last warm-up step, i = 29, is odd and puts the units at z = 0. Measure starts at frame 0
    // with z = 6, so the alternation runs on without a repeated position.
    for (int i = 0; i < 30; ++i) {  // starts, first enters and exits, list capacities
        for (Unit* unit : field.units) {
            Vector3 p = unit->transform().position();
            p.z = (i & 1) ? 0.0f : 6.0f;
            unit->transform().SetPosition(p);
        }
        Engine::Engine::Frame(1.0f / 60.0f);
    }
    Measure(state, field, true);
}

void BM_CorruptionCloudsOverCrowds(benchmark::State& state) {
    Battlefield field;
    const int clouds = static_cast<int>(state.range(0));
    for (int i = 0; i < clouds; ++i) {
        const Vector3 center{static_cast<float>(i % 16) * 8.0f - 64.0f, 0, static_cast<float>(i / 16) * 8.0f};
        auto& cloud = AddArea<Affectors::PeriodicAreaAffector>(center);
        cloud.AffectTeam = Torvane::Team::Team2;
        // This radius is set apart from the trigger radius of 2 that AddArea gave the collider. A
        // delay of 0.1 seconds is six frames of 1/60.
        cloud.Radius = 3.0f;
        cloud.Damage = 1.0f;
        cloud.AffectDelay = 0.1f;
        // The offsets run -1.5, -0.5, 0.5, 1.5 and then repeat, so the eight units stand in pairs
        // on four spots, all within the cloud's radius of 3.
        for (int u = 0; u < 8; ++u) field.AddUnit(center + Vector3{static_cast<float>(u % 4) - 1.5f, 0, 0});
    }
    // Sixty frames are one second, room for about ten delays of 0.1.
    for (int i = 0; i < 60; ++i) Engine::Engine::Frame(1.0f / 60.0f);  // first ticks, list capacities
    Measure(state, field, false);
}

// Sizes are 16, 64 and 256 patches with four units each, so the linear fit is against patches, not
// units.
BENCHMARK(BM_DirtPatchesWithUnitsWalkingThrough)->RangeMultiplier(4)->Range(16, 256)->Complexity(benchmark::oN);
BENCHMARK(BM_CorruptionCloudsOverCrowds)->RangeMultiplier(4)->Range(4, 64)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
