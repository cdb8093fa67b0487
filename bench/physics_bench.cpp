// Physics query cost with 100, 1,000 and 5,000 colliders at a constant density (one per
// 4 square units, like a crowded battlefield): OverlapSphere of radius 5 (about 20
// answers) and Raycast (camera taps from above, and level rays along the ground). With
// the grid both should cost the same at every size; the brute-force overlap is the
// baseline. Also the trigger pass per fixed step, and heap allocations per query (goal:
// none in steady state).
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/behaviour.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/core/world.h"
#include "support/allocation_counter.h"

namespace {

using namespace Torvane::Engine;

// Runs `body` from inside a frame's Update, where the game makes its queries.
class Driver : public Behaviour {
public:
    // The guard matters because RunInFrame runs one frame before it sets the body, and calling an
    // empty std::function throws.
    void Update() override {
        if (body) body();
    }
    std::function<void()> body;
};

// The colliders belong to the world, so the pointers are valid only until the next Engine::Reset.
struct Field {
    std::vector<Collider*> colliders;
    float side = 0;
};

// Builds a fresh world with a repeatable random layout. Layers alternate and shapes rotate by
// threes, so each run of six colliders holds every pairing of layer and shape. A triggerEvery of 0
// makes no triggers, while 10 turns indices 0, 10, 20 and so on into triggers.
Field Populate(int count, int triggerEvery = 0) {
    Engine::Reset();
    Field field;
    // The area grows with the count to keep the density fixed: 100 colliders get a side of 20,
    // 1,000 about 63 and 5,000 about 141. Only then do timings at different sizes compare the
    // lookup and not the crowding.
    field.side = std::sqrt(static_cast<float>(count) * 4.0f);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(0, field.side), angle(0, 360);
    for (int i = 0; i < count; ++i) {
        GameObject& go = World::CreateGameObject("c");
        go.SetLayer(i % 2 == 0 ? 11 : 12);
        go.transform().SetPosition({pos(rng), 0.5f, pos(rng)});
        go.transform().SetEulerAngles({0, angle(rng), 0});
        Collider* c = nullptr;
        switch (i % 3) {
            case 0: c = &go.AddComponent<SphereCollider>(); break;
            case 1: c = &go.AddComponent<BoxCollider>(); break;
            default: c = &go.AddComponent<CapsuleCollider>(); break;
        }
        if (triggerEvery > 0 && i % triggerEvery == 0) c->SetIsTrigger(true);
        field.colliders.push_back(c);
    }
    return field;
}

// Runs the whole timed loop inside a single Update call. A benchmark state can be iterated only
// once per run, so the body is set after the first frame and exactly one more frame follows. The
// world is reset at the end, so callers must not touch their colliders afterwards.
void RunInFrame(benchmark::State& state, const std::function<void()>& query) {
    GameObject& host = World::CreateGameObject("driver");
    Driver& driver = host.AddComponent<Driver>();
    Engine::Frame(0.0f);  // Start
    std::size_t allocations = 0, queries = 0;
    driver.body = [&] {
        // These 64 queries also pass through the callers' own tallies, which does no harm because
        // answers and questions grow together and only their ratio is reported.
        for (int i = 0; i < 64; ++i) query();  // warm up and sync
        std::size_t before = Torvane::Bench::HeapAllocations();
        for (auto _ : state) {
            query();
            ++queries;
        }
        allocations = Torvane::Bench::HeapAllocations() - before;
    };
    Engine::Frame(0.0f);
    // The floor of 1 avoids dividing by zero when no query was made.
    state.counters["allocs/query"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(std::max<std::size_t>(queries, 1)));
    state.SetComplexityN(state.range(0));
    Engine::Reset();
}

// A radius of 5 covers about 78.5 square units, which at one collider per 4 holds the centres of
// about 20, before the layer mask and the field's edges reduce that.
void BM_OverlapSphere(benchmark::State& state) {
    Field field = Populate(static_cast<int>(state.range(0)));
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(0, field.side);
    std::vector<Collider*> results;
    std::size_t found = 0, asked = 0;
    RunInFrame(state, [&] {
        found += static_cast<std::size_t>(
            Physics::OverlapSphereNonAlloc({pos(rng), 0, pos(rng)}, 5.0f, results, LayerMask::GetMask("Team2")));
        ++asked;
    });
    state.counters["answers"] = static_cast<double>(found) / static_cast<double>(asked);
}

void BM_OverlapSphereBruteForce(benchmark::State& state) {
    Field field = Populate(static_cast<int>(state.range(0)));
    // No frame has run since Populate placed the colliders, so the transforms are synced by hand
    // before the world shapes are read. The shapes are gathered once, which leaves only the linear
    // scan in the timed loop. Unlike the grid query, this scan applies no layer mask.
    Physics::SyncTransforms();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(0, field.side);
    std::vector<PhysicsShape> shapes;
    for (Collider* c : field.colliders) shapes.push_back(c->WorldShape());
    std::vector<int> results;
    for (auto _ : state) {
        Vector3 c(pos(rng), 0, pos(rng));
        results.clear();
        for (std::size_t i = 0; i < shapes.size(); ++i)
            if (shapes[i].OverlapsSphere(c, 5.0f)) results.push_back(static_cast<int>(i));
        benchmark::DoNotOptimize(results.data());
    }
    state.SetComplexityN(state.range(0));
    Engine::Reset();
}

void BM_RaycastFromCamera(benchmark::State& state) {
    Field field = Populate(static_cast<int>(state.range(0)));
    std::mt19937 rng(13);
    std::uniform_real_distribution<float> pos(0, field.side);
    std::size_t hits = 0, asked = 0;
    RunInFrame(state, [&] {
        Vector3 target(pos(rng), 0, pos(rng));
        // The eye is 15 up and 12 back, about 19.2 units from the target, so the limit of 100 lets
        // each ray reach the ground.
        Vector3 eye = target + Vector3(0, 15, -12);
        RaycastHit hit;
        hits += Physics::Raycast(Ray(eye, target - eye), hit, 100.0f) ? 1 : 0;
        ++asked;
    });
    state.counters["hit rate"] = static_cast<double>(hits) / static_cast<double>(asked);
}

void BM_RaycastAlongGround(benchmark::State& state) {
    Field field = Populate(static_cast<int>(state.range(0)));
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> pos(0, field.side), angle(0, 6.2831853f);
    std::size_t hits = 0, asked = 0;
    RunInFrame(state, [&] {
        float a = angle(rng);
        RaycastHit hit;
        // The rays start at the height where the colliders are placed and stay level. At 100
        // colliders the field's diagonal is about 28, so a 30-unit ray that hits nothing always
        // leaves the field, whereas in larger fields it can end inside.
        hits += Physics::Raycast(Ray({pos(rng), 0.5f, pos(rng)}, {std::cos(a), 0, std::sin(a)}), hit, 30.0f) ? 1 : 0;
        ++asked;
    });
    state.counters["hit rate"] = static_cast<double>(hits) / static_cast<double>(asked);
}

// One fixed step with every tenth collider a trigger, the others moving a little.
void BM_TriggerPass(benchmark::State& state) {
    Field field = Populate(static_cast<int>(state.range(0)), 10);
    // One untimed frame keeps first-frame setup out of the measurement.
    Engine::Frame(0.02f);
    float wobble = 0.05f;
    for (auto _ : state) {
        state.PauseTiming();
        // Only odd indices move, and the triggers all have even ones, so the triggers stay put
        // while half of the colliders shift past them.
        for (std::size_t i = 1; i < field.colliders.size(); i += 2) {
            Transform& t = field.colliders[i]->transform();
            t.SetPosition(t.position() + Vector3(wobble, 0, 0));
        }
        // Flipping the sign brings every collider back after two steps, so the layout does not
        // drift however many iterations run.
        wobble = -wobble;
        state.ResumeTiming();
        Engine::Frame(0.02f);
    }
    state.counters["contacts"] = Physics::contactCount();
    state.SetComplexityN(state.range(0));
    Engine::Reset();
}

// Complexity without an argument lets the library pick the best-fitting curve, which needs each
// benchmark here to call SetComplexityN.
void Sizes(benchmark::internal::Benchmark* b) { b->Arg(100)->Arg(1000)->Arg(5000)->Complexity(); }

BENCHMARK(BM_OverlapSphere)->Apply(Sizes);
BENCHMARK(BM_OverlapSphereBruteForce)->Apply(Sizes);
BENCHMARK(BM_RaycastFromCamera)->Apply(Sizes);
BENCHMARK(BM_RaycastAlongGround)->Apply(Sizes);
BENCHMARK(BM_TriggerPass)->Apply(Sizes);

}  // namespace

// Written out in place of the library's macro so that debug echo is off before any benchmark runs.
int main(int argc, char** argv) {
    Debug::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
