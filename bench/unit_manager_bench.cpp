// Unit registry queries at 250, 500, 1,000 and 2,000 units per side on a 120 x 60 field,
// 30 buildings per side: the nearest enemy unit within a detection range of 10 and within
// the full bound of 100, the nearest building, and the units within a radius of 5 (the
// filling form). Each against the full scan of the same list; also the per-frame rebuild
// of the grid, and heap allocations per query (goal: none).
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "data/base_unit_config.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "support/allocation_counter.h"
#include "support/unit_rig.h"
#include "units/damageable_unit.h"
#include "units/unit.h"
#include "units/unit_grid.h"
#include "buildings/unit_manager.h"

namespace {

using namespace Torvane;
using Engine::Vector3;

class BenchUnit : public Unit {};

// A building reduced to a team and a position. It is alive at constant health and ignores damage,
// so it stays a valid answer for the whole run.
class BenchBuilding : public Engine::Behaviour, public IDamageable {
public:
    Torvane::Team team = Torvane::Team::Team2;
    Torvane::Team Team() const override { return team; }
    IAffectable* Affectable() override { return nullptr; }
    float MaxHp() const override { return 1; }
    float HP() const override { return 1; }
    bool Alive() const override { return true; }
    TargetType Type() const override { return TargetType::Building; }
    Engine::Transform& ViewTransform() override { return transform(); }
    void TakeDamage(float) override {}
};

constexpr int kBuildingsPerSide = 30;

// Two sides spread over the same field. Only Team2's units and buildings are also kept in lists
// here, because the queries ask on behalf of Team1 and the full scans must search the same
// enemies.
struct Battlefield {
    UnitManager* manager = nullptr;
    Config::BaseUnitConfig config;
    std::vector<Engine::Ref<IDamageable>> eastUnits;  // the registry's list, for the full scan
    std::vector<Engine::Ref<IDamageable>> eastBuildings;
    // Query positions drawn in advance, so the timed loop spends nothing on random numbers.
    std::vector<Vector3> askers;

    explicit Battlefield(int perSide) {
        Engine::Debug::SetEcho(false);
        Engine::Engine::Reset();
        Core::EventsBus::EventBusController::I().Clear();
        manager = &Engine::World::CreateGameObject("UnitManager").AddComponent<UnitManager>();
        config.stats = {Stat(100, Data::StatType::Health), Stat(100, Data::StatType::MaxHealth),
                        Stat(3, Data::StatType::Speed),    Stat(1, Data::StatType::AttackDelay),
                        Stat(5, Data::StatType::Damage)};
        const Engine::Prefab prefab("BenchUnit", [](Engine::GameObject& root) { Testing::WireUnit<BenchUnit>(root); });
        // The fixed seed gives the same field for the same size, so a grid query and its full scan
        // face identical positions. Adding or reordering a draw below changes everything placed
        // after it.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> x(-60, 60), z(-30, 30);
        for (int side = 0; side < 2; ++side) {
            const Torvane::Team team = side == 0 ? Torvane::Team::Team1 : Torvane::Team::Team2;
            for (int i = 0; i < perSide; ++i) {
                Engine::GameObject& object = Engine::World::Instantiate(prefab);
                auto* unit = object.GetComponent<BenchUnit>();
                // Every fourth unit, from i = 0, is an air unit at height 4: with 250 per side
                // that is 63 air and 187 ground units.
                unit->Init(config, team);
                object.GetComponent<DamageableUnit>()->type =
                    i % 4 == 0 ? TargetType::AirUnit : TargetType::GroundUnit;
                object.transform().SetPosition({x(rng), i % 4 == 0 ? 4.0f : 0.0f, z(rng)});
                // Published once the type and position are set, so a listener sees the finished
                // unit.
                Core::EventsBus::EventBusController::I().Bus().Publish(
                    Core::EventsBus::Events::UnitSpawnedEvent(*unit));
                if (team == Torvane::Team::Team2) eastUnits.emplace_back(unit->DamageBehaviour());
            }
            for (int i = 0; i < kBuildingsPerSide; ++i) {
                auto& building = Engine::World::CreateGameObject("Building").AddComponent<BenchBuilding>();
                building.team = team;
                building.transform().SetPosition({x(rng), 0, z(rng)});
                // Buildings are handed to the manager directly, while units are announced over the
                // bus.
                manager->AddBuilding(building);
                if (team == Torvane::Team::Team2) eastBuildings.emplace_back(&building);
            }
        }
        for (int i = 0; i < 1024; ++i) askers.push_back({x(rng), 0, z(rng)});
    }
};

// Shared loop of the query benchmarks. `query` takes the field and a position and returns whether
// it found something. Each call builds its own Battlefield, outside the timed part.
template <class Query>
void Run(benchmark::State& state, Query&& query) {
    Battlefield field(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    std::size_t found = 0;
    // No engine frame is run after this, so the timed queries all belong to the frame whose grid
    // is already built.
    query(field, field.askers[0]);  // the first query of the frame builds the grid
    const std::size_t before = Bench::HeapAllocations();
    std::size_t queries = 0;
    for (auto _ : state) {
        // The mask wraps the index over the 1024 askers: 1023 stays 1023 and 1024 becomes 0. It
        // works only while their number is a power of two and matches the mask.
        found += query(field, field.askers[i++ & 1023]) ? 1 : 0;
        ++queries;
    }
    const std::size_t allocations = Bench::HeapAllocations() - before;
    state.counters["allocs/query"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(queries));
    // Share of queries with a hit, from 0 to 1. A grid query and its full scan should come out
    // close, which is a quick check that they answer the same question.
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(queries);
    state.SetComplexityN(state.range(0));
}

void BM_ClosestUnitInDetectRange(benchmark::State& state) {
    Run(state, [](Battlefield& f, Vector3 p) {
        return f.manager->GetClossestUnit(p, 10, Torvane::Team::Team1, true) != nullptr;
    });
}
// LinearNearest returns an index into the list, negative when nothing is in range, hence the
// comparison with 0 instead of a null check.
void BM_ClosestUnitInDetectRangeFullScan(benchmark::State& state) {
    Run(state, [](Battlefield& f, Vector3 p) { return UnitGrid::LinearNearest(f.eastUnits, p, 10, true) >= 0; });
}
// The field's diagonal is about 134, so a range of 500 leaves no unit out and the search cannot be
// cut short by distance.
void BM_ClosestUnitAnywhere(benchmark::State& state) {
    Run(state, [](Battlefield& f, Vector3 p) {
        return f.manager->GetClossestUnit(p, 500, Torvane::Team::Team1, false) != nullptr;
    });
}
void BM_ClosestUnitAnywhereFullScan(benchmark::State& state) {
    Run(state, [](Battlefield& f, Vector3 p) { return UnitGrid::LinearNearest(f.eastUnits, p, 500, false) >= 0; });
}
// The benchmark's size counts units only. The buildings stay at 30 per side, so the full scan of
// them has the same length at every size.
void BM_ClosestBuilding(benchmark::State& state) {
    Run(state, [](Battlefield& f, Vector3 p) {
        return f.manager->GetClossestBuilding(p, 10, Torvane::Team::Team1) != nullptr;
    });
}
void BM_ClosestBuildingFullScan(benchmark::State& state) {
    Run(state, [](Battlefield& f, Vector3 p) { return UnitGrid::LinearNearest(f.eastBuildings, p, 10, false) >= 0; });
}
// The list is reserved before Run starts counting. At 2000 units on 7200 square units of field, a
// radius of 5 holds about 22 on average, far below 256, so it should not grow in the loop.
void BM_UnitsInRadius(benchmark::State& state) {
    std::vector<IDamageable*> out;
    out.reserve(256);
    Run(state, [&](Battlefield& f, Vector3 p) {
        f.manager->GetUnitsInRadius(p, 5, Torvane::Team::Team1, false, out);
        return !out.empty();
    });
}
void BM_UnitsInRadiusFullScan(benchmark::State& state) {
    std::vector<IDamageable*> out;
    out.reserve(256);
    Run(state, [&](Battlefield& f, Vector3 p) {
        // Emptied first so that the result speaks for this query alone; clearing keeps the
        // reserved capacity.
        out.clear();
        UnitGrid::LinearInRadius(f.eastUnits, p, 5, false, out);
        return !out.empty();
    });
}
// What the first query of every frame pays.
void BM_GridRebuild(benchmark::State& state) {
    // Uses a grid of its own, apart from the manager's. The rebuild before the first reading lets
    // it take its memory, and the measured ones repeat the same list with unmoved units.
    Battlefield field(static_cast<int>(state.range(0)));
    UnitGrid grid;
    grid.Rebuild(field.eastUnits);
    const std::size_t before = Bench::HeapAllocations();
    std::size_t rebuilds = 0;
    for (auto _ : state) {
        grid.Rebuild(field.eastUnits);
        ++rebuilds;
    }
    state.counters["allocs/rebuild"] =
        benchmark::Counter(static_cast<double>(Bench::HeapAllocations() - before) / static_cast<double>(rebuilds));
    state.SetComplexityN(state.range(0));
}

// Complexity fits a growth curve over the four sizes, using the N each benchmark passes to
// SetComplexityN.
void Sizes(benchmark::internal::Benchmark* b) { b->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Complexity(); }

BENCHMARK(BM_ClosestUnitInDetectRange)->Apply(Sizes);
BENCHMARK(BM_ClosestUnitInDetectRangeFullScan)->Apply(Sizes);
BENCHMARK(BM_ClosestUnitAnywhere)->Apply(Sizes);
BENCHMARK(BM_ClosestUnitAnywhereFullScan)->Apply(Sizes);
BENCHMARK(BM_ClosestBuilding)->Apply(Sizes);
BENCHMARK(BM_ClosestBuildingFullScan)->Apply(Sizes);
BENCHMARK(BM_UnitsInRadius)->Apply(Sizes);
BENCHMARK(BM_UnitsInRadiusFullScan)->Apply(Sizes);
BENCHMARK(BM_GridRebuild)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
