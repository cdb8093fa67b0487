/*
 * Fills the prefab registry with templates for short visual effects and for the rubble of
 * destroyed buildings, both described as table rows. Registration makes the shared meshes first,
 * then wraps each row in a lambda that builds a root object when it is handed one. A row's
 * function pointer puts the right effect class on that root, and the particle systems go on
 * children. Names already in the registry are skipped, so registering again changes nothing.
 */
#include "content/prefabs/effect_prefabs.h"

#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "content/prefabs/prefab_parts.h"
#include "engine/core/game_object.h"
#include "engine/animation/particle_system.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_registry.h"
#include "engine/render/procedural_mesh.h"
#include "units/aliance_destroy_effect.h"
#include "projectiles/fallen_soul_effect.h"
#include "projectiles/fallen_soul_effect_lvl2.h"
#include "projectiles/fallen_soul_effect_lvl3.h"
#include "projectiles/hammer_effect_lvl1.h"
#include "projectiles/hammer_effect_lvl2.h"
#include "projectiles/hammer_effect_lvl3.h"
#include "projectiles/instant_death_effect.h"
#include "projectiles/reaper_crit_effect.h"
#include "units/undead_destroy_effect.h"
#include "projectiles/unit_defense_effect.h"
#include "projectiles/vampirism_effect.h"

namespace Torvane::Content {

namespace {

using Engine::Color;
using Engine::GameObject;
// Fields in order: colour, size, speed, lifetime, rate, burst, radius, duration, loop.
using Look = ParticleLook;

// The rows and RegisterMeshes share these keys, so a row's mesh name always matches the one
// registered.
constexpr const char* kDome = "Mesh/Effect/Dome";
constexpr const char* kKingdomRubble = "Mesh/DestroyEffect/Kingdom";
constexpr const char* kImmortalsRubble = "Mesh/DestroyEffect/Immortals";

// One effect as data. The order of the systems matters, because Build treats the first differently
// from the rest.
struct EffectRow {
    const char* name;                  // the prefab is "Effect/<name>"
    std::vector<ParticleLook> systems;  // the first becomes particleSystem
    const char* mesh;                  // a look of its own, or null
    // A plain function pointer lets rows with different component classes share one table and one
    // Build.
    VisualEffect& (*add)(GameObject& root);
};

// T must derive from VisualEffect, or the returned reference does not convert and the row fails to
// compile.
template <class T>
VisualEffect& AddClass(GameObject& root) {
    return root.AddComponent<T>();
}

// A fallen soul's blast and a hammer's strike grow with the level.
ParticleLook Blast(int level) {
    // Level 1 gives a scale of 1. Level 3 gives 1.7, so size 0.85, speed 6.8 and a burst of 50.
    const float s = 1.0f + 0.35f * static_cast<float>(level - 1);
    return Look{{0.75f, 0.3f, 1.0f, 1.0f}, 0.5f * s, 4.0f * s, 0.7f, 0, 20 + 10 * level, 0.3f, 1.0f, false};
}
ParticleLook Embers(int level) {
    // Only the burst grows with the level: 18, 24, then 30 embers of unchanged size and speed.
    return Look{{1.0f, 0.45f, 0.1f, 1.0f}, 0.25f, 2.0f, 1.0f, 0, 12 + 6 * level, 0.5f, 1.0f, false};
}
ParticleLook Strike(int level) {
    // The radius is scaled here too. Level 3 gives 1.6, so size 0.72, speed 4.8, radius 0.96 and a
    // burst of 42.
    const float s = 1.0f + 0.3f * static_cast<float>(level - 1);
    return Look{{0.8f, 0.7f, 0.5f, 1.0f}, 0.45f * s, 3.0f * s, 0.6f, 0, 18 + 8 * level, 0.6f * s, 0.8f, false};
}
ParticleLook Sparks(int level) {
    // The rate is 0, so all sparks come from the burst: 15, 20 or 25 by level.
    return Look{{1.0f, 0.85f, 0.3f, 1.0f}, 0.15f, 5.0f, 0.35f, 0, 10 + 5 * level, 0.2f, 0.8f, false};
}

// Looping rows emit at a steady rate with no burst; the one-shot rows have rate 0 and rely on the
// burst alone. The table is returned by value so that Register can move the rows out of it.
std::vector<EffectRow> Rows() {
    return {
        {"Vampirism",
         {Look{{0.85f, 0.05f, 0.15f, 1.0f}, 0.25f, 1.2f, 0.6f, 30, 0, 0.5f, 1.0f, true}},
         nullptr, AddClass<VampirismEffect>},
        {"ReaperCrit",
         {Look{{0.6f, 1.0f, 0.7f, 1.0f}, 0.3f, 2.5f, 0.4f, 0, 18, 0.2f, 1.0f, false},
          Look{{1.0f, 1.0f, 1.0f, 1.0f}, 0.6f, 0.2f, 0.2f, 0, 2, 0.05f, 1.0f, false}},
         nullptr, AddClass<ReaperCritEffect>},
        {"InstantDeath",
         {Look{{0.15f, 0.05f, 0.2f, 1.0f}, 0.6f, 3.0f, 0.9f, 0, 30, 0.4f, 1.5f, false},
          Look{{0.5f, 1.0f, 0.4f, 1.0f}, 0.2f, 1.5f, 1.2f, 0, 16, 0.3f, 1.5f, false}},
         nullptr, AddClass<InstantDeathEffect>},
        {"UnitDefense",
         {Look{{0.6f, 0.85f, 1.0f, 0.8f}, 0.2f, 0.4f, 0.8f, 12, 0, 0.8f, 1.0f, true}},
         kDome, AddClass<Effects::UnitDefenseEffect>},
        {"FallenSoulEffect1", {Blast(1), Embers(1)}, nullptr, AddClass<FallenSoulEffect>},
        {"FallenSoulEffect2", {Blast(2), Embers(2)}, nullptr, AddClass<FallenSoulEffectLvl2>},
        {"FallenSoulEffect3", {Blast(3), Embers(3)}, nullptr, AddClass<FallenSoulEffectLvl3>},
        {"HammerEffect1", {Strike(1), Sparks(1)}, nullptr, AddClass<HammerEffectLvl1>},
        {"HammerEffect2", {Strike(2), Sparks(2)}, nullptr, AddClass<HammerEffectLvl2>},
        {"HammerEffect3", {Strike(3), Sparks(3)}, nullptr, AddClass<HammerEffectLvl3>},
    };
}

// A destroyed building's rubble: a heap of its race's stone with dust and falling debris.
// Nothing starts the particles but the effect's own activation, so they play on waking.
struct DestroyRow {
    const char* race;  // the prefab is "DestroyEffect/<race>"
    const char* rubble;
    Color dust;
    BaseDestroyEffect& (*add)(GameObject& root);
};

// Same idea as AddClass, but a separate template because the destroy table's pointers return
// BaseDestroyEffect.
template <class T>
BaseDestroyEffect& AddDestroyClass(GameObject& root) {
    return root.AddComponent<T>();
}

// Must keep static storage, because the registered lambdas refer to these rows instead of copying
// them.
const DestroyRow kDestroyRows[] = {
    {"Kingdom", kKingdomRubble, {0.8f, 0.75f, 0.65f, 0.9f}, AddDestroyClass<AlianceDestroyEffect>},
    {"Immortals", kImmortalsRubble, {0.45f, 0.4f, 0.5f, 0.9f}, AddDestroyClass<UndeadDestroyEffect>},
};

// The component that add returns is not linked to the systems here, unlike in Build, so each
// system has to be set to play by itself.
void BuildDestroy(GameObject& root, const DestroyRow& row) {
    row.add(root);
    PrefabParts::MeshChild(root, "Rubble", row.rubble);
    // Dust both bursts and keeps emitting, while debris is a single burst of 24.
    const ParticleLook dust = Look{row.dust, 1.2f, 1.5f, 2.0f, 10, 30, 1.5f, 3.0f, false};
    const ParticleLook debris = Look{{0.35f, 0.3f, 0.25f, 1.0f}, 0.35f, 5.0f, 1.2f, 0, 24, 1.0f, 3.0f, false};
    for (auto [name, look] : {std::pair{"Dust", dust}, std::pair{"Debris", debris}}) {
        Engine::ParticleSystem& system = PrefabParts::Effect(root, name, look);
        system.playOnAwake = true;
        // The string_view makes this a comparison of characters; two const char pointers would
        // compare addresses.
        system.gravityModifier = name == std::string_view("Debris") ? 1.0f : 0.0f;
        // Comes after playOnAwake is set, so a system that wakes on activation already sees the
        // flag.
        system.gameObject().SetActive(true);
    }
}

// Links the systems to the effect: the first as particleSystem, the others in row order. A row
// without systems links none, and the dome needs a first system to hang from.
void Build(GameObject& root, const EffectRow& row) {
    VisualEffect& effect = row.add(root);
    for (std::size_t i = 0; i < row.systems.size(); ++i) {
        Engine::ParticleSystem& system = PrefabParts::Effect(root, fmt::format("Particles{}", i), row.systems[i]);
        if (i == 0)
            effect.particleSystem = &system;
        else
            effect.particleSystems.push_back(&system);
    }
    // The dome hangs under the first system, so it shows and hides with the effect.
    if (row.mesh && effect.particleSystem)
        PrefabParts::MeshChild(effect.particleSystem->gameObject(), "Dome", row.mesh, {0, 0, 0},
                               {0.55f, 0.8f, 1.0f, 0.3f});
}

// Both races share this heap of five parts and differ only in the two colours: stone for the
// boxes, trim for the cylinder and the cone.
std::vector<Engine::MeshPart> Rubble(Color stone, Color trim) {
    using Engine::Quaternion;
    return {{"Box", {0, 0.25f, 0}, Quaternion::Euler(0, 20, 8), {2.2f, 0.5f, 1.8f}, stone},
            {"Box", {0.7f, 0.5f, 0.4f}, Quaternion::Euler(15, 40, 25), {0.9f, 0.6f, 0.7f}, stone},
            {"Box", {-0.6f, 0.45f, -0.5f}, Quaternion::Euler(-10, 70, -20), {0.8f, 0.5f, 0.9f}, stone},
            {"Cylinder", {0.1f, 0.35f, -0.7f}, Quaternion::Euler(90, 30, 0), {0.3f, 1.4f, 0.3f}, trim},
            {"Cone", {-0.2f, 0.8f, 0.2f}, Quaternion::Euler(0, 0, 35), {0.6f, 0.7f, 0.6f}, trim}};
}

// Each mesh is looked up first, so a repeated call neither rebuilds it nor replaces one already
// registered under that key.
void RegisterMeshes() {
    if (!Engine::ProceduralMesh::Find(kKingdomRubble))
        Engine::ProceduralMesh::Register(kKingdomRubble, Engine::ProceduralMesh::Composite(Rubble(
                                                             {0.75f, 0.72f, 0.66f, 1.0f}, {0.5f, 0.34f, 0.18f, 1.0f})));
    if (!Engine::ProceduralMesh::Find(kImmortalsRubble))
        Engine::ProceduralMesh::Register(kImmortalsRubble, Engine::ProceduralMesh::Composite(Rubble(
                                                               {0.35f, 0.32f, 0.38f, 1.0f}, {0.9f, 0.88f, 0.78f, 1.0f})));
    // A sphere stretched upwards, kept white so that its colour and transparency come from the
    // tint Build passes.
    if (!Engine::ProceduralMesh::Find(kDome))
        Engine::ProceduralMesh::Register(
            kDome, Engine::ProceduralMesh::Composite(
                       {{"Sphere", {0, 0, 0}, Engine::Quaternion::identity(), {2.0f, 2.4f, 2.0f}, Color::white()}}));
}

}  // namespace

std::string EffectPrefabs::PrefabName(std::string_view name) { return fmt::format("Effect/{}", name); }
std::string EffectPrefabs::DestroyPrefabName(std::string_view race) { return fmt::format("DestroyEffect/{}", race); }

// Meshes come first, so the keys the rows name exist before any template that uses them.
void EffectPrefabs::Register() {
    RegisterMeshes();
    // The temporary table lives until the loop ends, and the reference is non-const so that a row
    // can be moved out.
    for (EffectRow& row : Rows()) {
        std::string prefab = PrefabName(row.name);
        if (Engine::PrefabRegistry::Contains(prefab)) continue;
        // The lambda owns its row because the table is gone after the loop. Moving is fine here,
        // since the prefab name was already built from the row.
        Engine::PrefabRegistry::Register(Engine::Prefab(prefab, [row = std::move(row)](GameObject& root) { Build(root, row); }));
    }
    for (const DestroyRow& row : kDestroyRows) {
        std::string prefab = DestroyPrefabName(row.race);
        if (Engine::PrefabRegistry::Contains(prefab)) continue;
        // Capturing by reference binds to the array element, not to the loop variable, so it stays
        // valid after the loop.
        Engine::PrefabRegistry::Register(Engine::Prefab(prefab, [&row](GameObject& root) { BuildDestroy(root, row); }));
    }
}

}  // namespace Torvane::Content
