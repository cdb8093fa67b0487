// Cost of one battle frame of projectiles and effects in steady state: every projectile
// flies at a walking target, lands, goes back to the pool and is launched again; every
// effect plays, ends and is started again. Counts heap allocations per frame as well.
#include <vector>

#include <benchmark/benchmark.h>

#include "core/pool.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/animation/particle_system.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "projectiles/arrow_projectile.h"
#include "projectiles/fire_ball.h"
#include "projectiles/vampirism_effect.h"
#include "support/allocation_counter.h"

namespace {

using namespace Torvane;
using Engine::Vector3;

// The child is made inactive before the system is added, and playOnAwake is off, so building a
// prefab starts no particles. At 20 particles per second living 0.5 s, a playing system holds
// about 10.
void AddSystem(Engine::GameObject& root, std::vector<Engine::ParticleSystem*>& into) {
    Engine::GameObject& child = Engine::World::CreateGameObject("Particles");
    child.transform().SetParent(&root.transform(), false);
    child.SetActive(false);
    auto& system = child.AddComponent<Engine::ParticleSystem>();
    system.playOnAwake = false;
    system.SetRateOverTime(20);
    system.SetStartLifetime(0.5f);
    into.push_back(&system);
}

// The name must equal the templatePrefab of the config that is meant to spawn it.
template <class T>
void RegisterProjectilePrefab(const char* name) {
    Engine::PrefabRegistry::Register(Engine::Prefab(name, [](Engine::GameObject& root) {
        auto& projectile = root.AddComponent<T>();
        AddSystem(root, projectile.runEffects);
        AddSystem(root, projectile.hitEffects);
    }));
}

// A ranged attacker: launches again as soon as its shot lands.
struct Shooter : Engine::Behaviour {
    ProjectileConfig* config = nullptr;
    Engine::GameObject* target = nullptr;
    // Config and target must be set first, and the created object must be a Projectile, since the
    // cast result is used unchecked.
    void Fire() {
        auto* projectile = dynamic_cast<Projectiles::Projectile*>(config->Create());
        projectile->Launch(transform().position(), Team::Team1, *target, {this, &Shooter::OnReach});
    }
    // Launching from the landing callback keeps one shot in flight per shooter. The next one is
    // created while the landed projectile is still inside its own callback.
    void OnReach(Projectiles::Projectile&) {
        ++landings;
        Fire();
    }
    // Shared by all shooters and never reset between runs, so readers have to compare two values.
    static inline long landings = 0;
};

// Restarts its glow whenever the last one has gone back to the pool.
struct Glower : Engine::Behaviour {
    EffectConfig* config = nullptr;
    void Update() override {
        // The first Update always starts a glow. Later ones do so only when a finished effect is
        // waiting in the pool. The pool is common to all glowers, so one may pick up an effect
        // that another started.
        if (Core::Pool::I().CountOf<VampirismEffect>() == 0 && started) return;
        auto* effect = dynamic_cast<VisualEffect*>(config->Create());
        effect->transform().SetPosition(transform().position());
        effect->StartEffect();
        started = true;
    }
    bool started = false;
};

void ProjectileFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::Debug::SetEcho(false);
    Engine::Engine::Reset();
    Core::Pool::I().Clear();
    Engine::PrefabRegistry::Clear();
    RegisterProjectilePrefab<Projectiles::ArrowProjectile>("Projectile/Arrow");
    RegisterProjectilePrefab<Projectiles::FireBall>("Projectile/FireBall");
    Engine::PrefabRegistry::Register(Engine::Prefab("Effect/Vampirism", [](Engine::GameObject& root) {
        auto& effect = root.AddComponent<VampirismEffect>();
        std::vector<Engine::ParticleSystem*> systems;
        AddSystem(root, systems);
        effect.particleSystem = systems[0];
    }));

    // Shooters and glowers keep pointers to these local configs, so the engine has to be reset
    // before the function returns.
    ArrowConfig arrow;
    arrow.templatePrefab = "Projectile/Arrow";
    arrow.speed = 20;
    arrow.hitDistance = 0.5f;
    FireBallConfig fireBall;
    fireBall.templatePrefab = "Projectile/FireBall";
    fireBall.speed = 12;
    fireBall.hitDistance = 0.5f;
    fireBall.destroyDelay = 0.3f;
    VampirismEffectConfig glow;
    glow.templatePrefab = "Effect/Vampirism";
    glow.duration = 0.25f;

    std::vector<Engine::GameObject*> targets;
    for (int i = 0; i < count; ++i) {
        // Rows run from z = -25 to 24 and repeat every 50, so larger counts stack several pairs on
        // the same spot. Each shooter faces its target across 20 units.
        const float z = static_cast<float>(i % 50) - 25.0f;
        Engine::GameObject& target = Engine::World::CreateGameObject("Target");
        target.transform().SetPosition({10.0f, 0.0f, z});
        targets.push_back(&target);
        auto& shooter = Engine::World::CreateGameObject("Shooter").AddComponent<Shooter>();
        shooter.transform().SetPosition({-10.0f, 0.0f, z});
        // The cast is needed because the two config pointer types have no common type for the
        // conditional to settle on by itself.
        shooter.config = i % 2 == 0 ? static_cast<ProjectileConfig*>(&arrow) : &fireBall;
        shooter.target = &target;
        shooter.Fire();
        // One glower per ten shooters, so 2,000 shooters bring 200. Its config is set before any
        // frame runs, as Update dereferences it.
        if (i % 10 == 0) Engine::World::CreateGameObject("Glower").AddComponent<Glower>().config = &glow;
    }
    const float dt = 1.0f / 60.0f;
    // This is 5 simulated seconds. Flying straight at 20 and 12 units per second over about 19.5
    // units, an arrow needs roughly 1 s and a fireball 1.6 s, so both kinds land and relaunch
    // several times before counting begins.
    for (int i = 0; i < 300; ++i) Engine::Engine::Frame(dt);  // pools and buffers warmed up
    long frames = 0;
    const long landingsBefore = Shooter::landings;
    const long before = static_cast<long>(Bench::HeapAllocations());
    for (auto _ : state) {
        Engine::Engine::Frame(dt);
        ++frames;
        // Sixty frames of +0.05 and sixty of -0.05 cancel out, so a target swings over 3 units and
        // is back at its start every 120 frames. The flight distance therefore stays bounded
        // however long the benchmark runs.
        const float sway = (frames % 120 < 60) ? 0.05f : -0.05f;  // targets walk up and down
        for (Engine::GameObject* target : targets)
            target->transform().SetPosition(target->transform().position() + Vector3(0, 0, sway));
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(static_cast<long>(Bench::HeapAllocations()) - before) / static_cast<double>(frames));
    // Shows that shots kept landing during the timed frames; a value near zero would mean the
    // frame cost covers idle shooters.
    state.counters["landings/frame"] =
        benchmark::Counter(static_cast<double>(Shooter::landings - landingsBefore) / static_cast<double>(frames));
    state.SetComplexityN(count);
    Engine::Engine::Reset();
    Core::Pool::I().Clear();
    Engine::PrefabRegistry::Clear();
}

// The curve is fitted against the number of shooters, not the number of objects in the world.
BENCHMARK(ProjectileFrame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
