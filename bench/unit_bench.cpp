// Units: a pooled unit's whole life (Init from the pool, an attack, death, back to the pool)
// and the frames of a crowd of fighting units must not touch the heap after warm-up.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/pool.h"
#include "data/unit_config_of.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/world.h"
#include "support/allocation_counter.h"
#include "support/unit_rig.h"
#include "units/skill.h"
#include "units/unit.h"

namespace {

using namespace Torvane;
using Data::StatType;

// Strikes for a fixed 1 point, ignoring the Damage stat, and does nothing when there is no target.
class HitSkill : public Skills::Skill {
public:
    void Execute() override {
        if (IDamageable* t = Target()) t->TakeDamage(1);
    }
};

class BenchUnit final : public Unit {};
class BenchUnitConfig : public Config::UnitConfigOf<BenchUnit> {};

void Build(Engine::GameObject& root) {
    auto rig = Testing::WireUnit<BenchUnit, Testing::StillAgent, HitSkill>(root, {.collider = true});
    rig.agent.turnsToTargets = false;  // turning runs a routine each attack
    auto& hit = root.AddComponent<Engine::AudioSource>();
    hit.SetPlayOnAwake(false);
    static const auto clip = std::make_shared<const Engine::AudioClip>("hit", std::vector<float>(100, 0.0f), 1, 1000);
    hit.SetClip(clip);
    rig.unit.hitSound = &hit;
    rig.unit.pitchRange = 0.1f;
}

// Clears what an earlier benchmark left before registering the prefab; clearing the registry
// afterwards would remove the prefab that templatePrefab names.
void SetUpWorld(BenchUnitConfig& config) {
    Engine::Debug::SetEcho(false);
    Engine::Engine::Reset();
    Core::Pool::I().Clear();
    Engine::PrefabRegistry::Clear();
    Engine::PrefabRegistry::Register(Engine::Prefab("Bench/Unit", Build));
    config.templatePrefab = "Bench/Unit";
    // At 1e9 neighbouring floats are 64 apart, so hits of 1 or 3 points do not wear a unit down
    // and the fighters stand through the run.
    config.stats = {Stat(1e9f, StatType::Health), Stat(1e9f, StatType::MaxHealth), Stat(3, StatType::Speed),
                    Stat(1, StatType::Damage),    Stat(0.5f, StatType::AttackDelay), Stat(1, StatType::AttackSpeed),
                    Stat(5, StatType::Armor),     Stat(10, StatType::Evasion)};
    config.abilities = {Ability({StatModifier(StatType::Armor, ModifierType::Increase, 2)})};
}

// Runs while the caller's config is still in scope, so pooled units are dropped before the config
// they were made from.
void TearDownWorld() {
    Engine::Engine::Reset();
    Core::Pool::I().Clear();
    Engine::PrefabRegistry::Clear();
}

// One life: from the pool, an attack on a standing target, a hit taken, death at once.
void Life(BenchUnitConfig& config, IDamageable& target) {
    BenchUnit* unit = config.CreateAs<BenchUnit>(Team::Team1);
    unit->Attack(target);
    unit->DamageBehaviour()->TakeDamage(3);
    // Must be set before Kill: with a delay the unit would not be back in the pool when the next
    // life starts, and that life would need another object.
    unit->destroyDelay = 0;
    unit->Kill();
}

void BM_UnitLifeFromThePool(benchmark::State& state) {
    BenchUnitConfig config;
    SetUpWorld(config);
    // Created once and kept outside Life, so only the attacker passes through the pool in each
    // iteration.
    BenchUnit* target = config.CreateAs<BenchUnit>(Team::Team2);
    for (int i = 0; i < 3; ++i) Life(config, *target->DamageBehaviour());  // warm-up: the object and its queues

    const std::size_t before = Bench::HeapAllocations();
    for (auto _ : state) Life(config, *target->DamageBehaviour());
    // Since C++17 the right side of an assignment is evaluated first, so the count is read before
    // counters[] inserts the new name into its map.
    state.counters["allocs_per_life"] = benchmark::Counter(
        static_cast<double>(Bench::HeapAllocations() - before) / static_cast<double>(state.iterations()));
    TearDownWorld();
}
BENCHMARK(BM_UnitLifeFromThePool);

// `n` units attacking one another every frame, as their controllers would order.
void BM_FightingUnitFrames(benchmark::State& state) {
    BenchUnitConfig config;
    SetUpWorld(config);
    const int n = static_cast<int>(state.range(0));
    std::vector<BenchUnit*> units;
    // Even indices join Team1 and odd ones Team2. With an even n each unit's successor in the ring
    // is an enemy, including the wrap from the last to the first; an odd n would pair the last
    // unit with one of its own side.
    for (int i = 0; i < n; ++i) units.push_back(config.CreateAs<BenchUnit>(i % 2 ? Team::Team2 : Team::Team1));
    auto frame = [&] {
        for (int i = 0; i < n; ++i) {
            BenchUnit* foe = units[static_cast<std::size_t>((i + 1) % n)];
            units[static_cast<std::size_t>(i)]->Stop();
            units[static_cast<std::size_t>(i)]->Attack(*foe->DamageBehaviour());
            // StillAgent ignores the destination, so this costs the order itself and nobody leaves
            // the ring.
            units[static_cast<std::size_t>(i)]->MoveTo({1, 0, 1});
        }
        // Steps the engine by a fixed 1/60 of a second, so the 120 warm-up frames cover 2 seconds
        // of game time whatever the machine's speed.
        Engine::Engine::Frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) frame();  // warm-up: cool-downs and throttles cycle through once

    const std::size_t before = Bench::HeapAllocations();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(Bench::HeapAllocations() - before) / static_cast<double>(state.iterations()));
    state.SetComplexityN(n);
    TearDownWorld();
}
// Runs with 64, 256 and 1024 units; Complexity fits a growth curve to the n that each run reports.
BENCHMARK(BM_FightingUnitFrames)->RangeMultiplier(4)->Range(64, 1024)->Complexity();

}  // namespace

BENCHMARK_MAIN();
