/*
 * Describes the projectiles as a table and turns each row into a mesh and a prefab. Rows holds the
 * look, the effects and the component class; Register combines the look into one mesh and
 * registers a prefab that keeps its own copy of the row. Build runs later, each time such a prefab
 * is built: it adds the projectile component, hangs the mesh on a child and connects body and
 * effects to the component. The row's holder kind and its class have to fit together, since Build
 * casts by the one to the type created by the other.
 */
#include "content/prefabs/projectile_prefabs.h"

#include <vector>

#include <fmt/format.h>

#include "content/prefabs/prefab_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_registry.h"
#include "engine/render/procedural_mesh.h"
#include "engine/math/quaternion.h"
#include "projectiles/arrow_projectile.h"
#include "units/axe_projectile.h"
#include "projectiles/ballista_arrow_projectile.h"
#include "projectiles/cannon_ball.h"
#include "projectiles/electric_ball.h"
#include "projectiles/fire_ball.h"
#include "projectiles/mage_sphere.h"
#include "projectiles/meteor_projectile.h"
#include "projectiles/normal_splesh.h"
#include "projectiles/rocket_lvl1.h"
#include "projectiles/rocket_lvl2.h"
#include "projectiles/rocket_lvl3.h"

namespace Torvane::Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::MeshPart;
using Engine::ParticleSystem;
using Engine::ProceduralMesh;
using Engine::Quaternion;
using Projectiles::Projectile;

constexpr Color kWood{0.5f, 0.34f, 0.18f, 1.0f};
constexpr Color kSteel{0.72f, 0.74f, 0.78f, 1.0f};
constexpr Color kIron{0.2f, 0.2f, 0.22f, 1.0f};
constexpr Color kSmoke{0.55f, 0.55f, 0.55f, 0.8f};
constexpr Color kDust{0.7f, 0.6f, 0.45f, 0.8f};
constexpr Color kFire{1.0f, 0.5f, 0.12f, 1.0f};
constexpr Color kSpark{0.55f, 0.8f, 1.0f, 1.0f};
constexpr Color kArcane{0.75f, 0.35f, 1.0f, 1.0f};
constexpr Color kPoison{0.45f, 0.95f, 0.4f, 1.0f};
constexpr Color kRockColor{0.4f, 0.3f, 0.25f, 1.0f};

// Where the projectile's body is drawn from, and what it is the root of.
enum class Holder {
    Root,  // the look hangs under "Look"
    Ball,  // CannonBall::cannonBall
    Rock,  // MeteorProjectile::meteorMesh
    Axe,   // AxeProjectile::axeView
};

// One projectile of the table. The holder says which field receives the body, so Ball, Rock and
// Axe may only be paired with a class that has that field.
struct ProjectileRow {
    const char* name;          // the prefab is "Projectile/<name>", its look "Mesh/Projectile/<name>"
    std::vector<MeshPart> look;
    Holder holder;
    bool lookAtTarget;         // long projectiles point where they fly
    ParticleLook run;
    ParticleLook hit;
    Projectile& (*add)(GameObject& root);
};

// Gives every class a function of the same signature, so the table can store the class as a plain
// function pointer. T must derive from Projectile for the return to compile.
template <class T>
Projectile& AddClass(GameObject& root) {
    return root.AddComponent<T>();
}

Quaternion Along() { return Quaternion::Euler(90, 0, 0); }  // a y-long primitive turned along z

std::vector<MeshPart> Shaft(float length, float thickness, Color shaft, Color tip, Color fletching) {
    // The size applies before the turn, so the length stands in y for the cylinder and the cone.
    // The box is not turned and has its length in z.
    return {{"Cylinder", {0, 0, 0}, Along(), {thickness, length, thickness}, shaft},
            {"Cone", {0, 0, length * 0.55f}, Along(), {thickness * 2.2f, length * 0.18f, thickness * 2.2f}, tip},
            {"Box", {0, 0, -length * 0.42f}, Quaternion::identity(), {thickness * 3.0f, 0.02f, length * 0.15f}, fletching}};
}

// A solid core inside a shell half as large again: the fire ball's core of 0.4 gets a shell of
// 0.6. The shell's alpha is fixed at 0.35, whatever alpha the glow colour brings.
std::vector<MeshPart> Orb(float size, Color core, Color glow) {
    return {{"Sphere", {0, 0, 0}, Quaternion::identity(), {size, size, size}, core},
            {"Sphere", {0, 0, 0}, Quaternion::identity(), {size * 1.5f, size * 1.5f, size * 1.5f},
             {glow.r, glow.g, glow.b, 0.35f}}};
}

// The two boxes are crossed fins, one flat and one upright. Everything grows with the scale except
// their thickness of 0.03; at 1.3 the body is 0.91 long and the fins span 0.52.
std::vector<MeshPart> Rocket(float scale, Color band) {
    return {{"Cylinder", {0, 0, 0}, Along(), {0.18f * scale, 0.7f * scale, 0.18f * scale}, kSteel},
            {"Cone", {0, 0, 0.45f * scale}, Along(), {0.18f * scale, 0.25f * scale, 0.18f * scale}, band},
            {"Box", {0, 0, -0.3f * scale}, Quaternion::identity(), {0.4f * scale, 0.03f, 0.15f * scale}, band},
            {"Box", {0, 0, -0.3f * scale}, Quaternion::identity(), {0.03f, 0.4f * scale, 0.15f * scale}, band}};
}

// Stands upright along y with the blade off to +z, not turned forward like the shafts, because the
// axe rows do not look at their target and the view is given a rotation speed instead.
std::vector<MeshPart> Axe(float scale) {
    return {{"Cylinder", {0, 0, 0}, Quaternion::identity(), {0.06f * scale, 0.6f * scale, 0.06f * scale}, kWood},
            {"Box", {0, 0.22f * scale, 0.1f * scale}, Quaternion::identity(), {0.05f, 0.22f * scale, 0.28f * scale}, kSteel}};
}

// Particles stay in world space, so they are left behind as the projectile moves on. In the root's
// own space they would travel along with it and leave no trail. Looping keeps its default of true.
ParticleLook Trail(Color color, float size = 0.2f) {
    ParticleLook look;
    look.color = color;
    look.size = size;
    look.speed = 0.3f;
    look.lifetime = 0.35f;
    look.rate = 40.0f;
    look.radius = 0.05f;
    look.world = true;
    return look;
}

// With a rate of zero all particles come from the burst at the start of the single cycle. They
// live 0.5 seconds and the cycle lasts 0.6, so they are gone before it ends.
ParticleLook Burst(Color color, float size = 0.35f, int count = 16, float speed = 3.0f) {
    ParticleLook look;
    look.color = color;
    look.size = size;
    look.speed = speed;
    look.lifetime = 0.5f;
    look.rate = 0.0f;
    look.burst = count;
    look.radius = 0.1f;
    look.duration = 0.6f;
    look.loop = false;
    return look;
}

// Returns a fresh table on every call, which is what lets Register move the rows out of it. A new
// projectile needs one more row here; its name must be unique, since both the mesh and the prefab
// are registered under it.
std::vector<ProjectileRow> Rows() {
    return {
        {"Arrow", Shaft(0.9f, 0.04f, kWood, kSteel, Color::white()), Holder::Root, true, Trail(kSmoke, 0.08f),
         Burst(kDust, 0.2f, 8, 1.5f), AddClass<Projectiles::ArrowProjectile>},
        {"BallistaArrow", Shaft(1.6f, 0.08f, kWood, kSteel, Color::white()), Holder::Root, true, Trail(kSmoke, 0.12f),
         Burst(kDust, 0.35f, 14, 2.5f), AddClass<Projectiles::BallistaArrowProjectile>},
        {"CannonBall", {{"Sphere", {0, 0, 0}, Quaternion::identity(), {0.45f, 0.45f, 0.45f}, kIron}}, Holder::Ball, false,
         Trail(kSmoke, 0.3f), Burst(kFire, 0.6f, 24, 4.0f), AddClass<Projectiles::CannonBall>},
        {"ElectricBall", Orb(0.35f, Color::white(), kSpark), Holder::Root, false, Trail(kSpark, 0.18f),
         Burst(kSpark, 0.3f, 20, 4.0f), AddClass<Projectiles::ElectricBall>},
        {"FireBall", Orb(0.4f, {1.0f, 0.85f, 0.4f, 1.0f}, kFire), Holder::Root, false, Trail(kFire, 0.3f),
         Burst(kFire, 0.5f, 24, 3.5f), AddClass<Projectiles::FireBall>},
        {"MageSphere", Orb(0.35f, {0.9f, 0.75f, 1.0f, 1.0f}, kArcane), Holder::Root, false, Trail(kArcane, 0.2f),
         Burst(kArcane, 0.4f, 18, 3.0f), AddClass<MageSphere>},
        {"MeteorProjectile",
         {{"Sphere", {0, 0, 0}, Quaternion::identity(), {1.6f, 1.4f, 1.5f}, kRockColor},
          {"Sphere", {0.3f, 0.35f, 0.2f}, Quaternion::identity(), {0.9f, 0.8f, 0.9f}, {0.3f, 0.22f, 0.18f, 1.0f}}},
         Holder::Rock, false, Trail(kFire, 0.8f), Burst(kFire, 1.2f, 40, 6.0f), AddClass<Projectiles::MeteorProjectile>},
        {"NormalSplesh", Orb(0.3f, {0.8f, 1.0f, 0.8f, 1.0f}, kPoison), Holder::Root, false, Trail(kPoison, 0.16f),
         Burst(kPoison, 0.3f, 12, 2.5f), AddClass<NormalSplesh>},
        {"Rocket1", Rocket(1.0f, {0.9f, 0.2f, 0.15f, 1.0f}), Holder::Root, true, Trail(kSmoke, 0.25f),
         Burst(kFire, 0.5f, 20, 3.5f), AddClass<RocketLvl1>},
        {"Rocket2", Rocket(1.15f, {0.95f, 0.6f, 0.1f, 1.0f}), Holder::Root, true, Trail(kSmoke, 0.3f),
         Burst(kFire, 0.6f, 26, 4.0f), AddClass<RocketLvl2>},
        {"Rocket3", Rocket(1.3f, {1.0f, 0.85f, 0.25f, 1.0f}), Holder::Root, true, Trail(kSmoke, 0.35f),
         Burst(kFire, 0.7f, 32, 4.5f), AddClass<RocketLvl3>},
        {"Axe1", Axe(1.0f), Holder::Axe, false, Trail(kSteel, 0.12f), Burst(kSteel, 0.25f, 10, 2.0f),
         AddClass<Projectiles::Axe1Projectile>},
        {"Axe2", Axe(1.1f), Holder::Axe, false, Trail(kSteel, 0.14f), Burst(kSteel, 0.28f, 12, 2.2f),
         AddClass<Projectiles::Axe2Projectile>},
        {"Axe3", Axe(1.2f), Holder::Axe, false, Trail(kSteel, 0.16f), Burst(kSteel, 0.3f, 14, 2.4f),
         AddClass<Projectiles::Axe3Projectile>},
    };
}

// The axe's rates play different effects: run 0-3 for rate 2 and run 4 for rate 3, hit 0-2
// for rate 1 and hit 3-4 for rate 2, each a little hotter than the one before.
constexpr int kAxeEffects = 5;
// Indexed by effect number and shared by both kinds, so "Run2" and "Hit2" have the same colour. It
// needs one entry per axe effect.
constexpr Color kAxeGlow[kAxeEffects] = {{0.8f, 0.8f, 0.85f, 1.0f},
                                         {1.0f, 0.8f, 0.3f, 1.0f},
                                         {1.0f, 0.55f, 0.2f, 1.0f},
                                         {1.0f, 0.35f, 0.15f, 1.0f},
                                         {1.0f, 0.2f, 0.6f, 1.0f}};

void Build(GameObject& root, const ProjectileRow& row, const std::string& mesh) {
    // The component comes first because everything after it fills in its fields.
    Projectile& projectile = row.add(root);
    projectile.lookAtTarget = row.lookAtTarget;
    // The child's name comes from shared constants and tells which kind of body it is. Any kind
    // not named here falls back to the plain look.
    const char* holderName = row.holder == Holder::Ball ? ProjectilePrefabs::kBall
                             : row.holder == Holder::Rock ? ProjectilePrefabs::kRock
                             : row.holder == Holder::Axe ? ProjectilePrefabs::kAxe
                                                         : ProjectilePrefabs::kLook;
    GameObject& body = PrefabParts::MeshChild(root, holderName, mesh);
    // The casts are unchecked. A row whose holder does not match its class would write through the
    // wrong type, so compare both columns when editing the table.
    switch (row.holder) {
        case Holder::Ball: static_cast<Projectiles::CannonBall&>(projectile).cannonBall = &body; break;
        case Holder::Rock: static_cast<Projectiles::MeteorProjectile&>(projectile).meteorMesh = &body; break;
        case Holder::Axe: {
            auto& axe = static_cast<Projectiles::AxeProjectile&>(projectile);
            axe.axeView = &body;
            axe.axeRotationSpeed = 900.0f;
            for (int i = 0; i < kAxeEffects; ++i) {
                // Works on copies because the row is shared by all objects built from this prefab;
                // only the colour differs between the five.
                ParticleLook run = row.run, hit = row.hit;
                run.color = hit.color = kAxeGlow[i];
                // Pushed in index order, so position i in the list is the effect named "Run"
                // followed by i. The rates pick effects by position, so the order must not change.
                axe.runEffects.push_back(&PrefabParts::Effect(root, fmt::format("Run{}", i), run));
                axe.hitEffects.push_back(&PrefabParts::Effect(root, fmt::format("Hit{}", i), hit));
            }
            // The axe has its effects by now; going on would add the common "Run" and "Hit" pair
            // as well.
            return;
        }
        case Holder::Root: break;
    }
    projectile.runEffects.push_back(&PrefabParts::Effect(root, "Run", row.run));
    projectile.hitEffects.push_back(&PrefabParts::Effect(root, "Hit", row.hit));
}

}  // namespace

std::string ProjectilePrefabs::PrefabName(std::string_view name) { return fmt::format("Projectile/{}", name); }

void ProjectilePrefabs::Register() {
    // The rows are taken by non-const reference so that each can be moved into its prefab below.
    for (ProjectileRow& row : Rows()) {
        std::string mesh = fmt::format("Mesh/Projectile/{}", row.name);
        // Has to run before the row is moved, as it reads the look. A mesh already registered
        // under the name is kept, and the check is separate from the prefab's, so either can exist
        // without the other.
        if (!ProceduralMesh::Find(mesh)) ProceduralMesh::Register(mesh, ProceduralMesh::Composite(row.look));
        std::string prefab = PrefabName(row.name);
        // A prefab registered earlier under this name wins, which also makes a second call of
        // Register change nothing.
        if (Engine::PrefabRegistry::Contains(prefab)) continue;
        // The builder owns the row and the mesh name, because it is called long after the table
        // from Rows is gone. Build only refers to the mesh by name, so all copies of a projectile
        // share one mesh.
        Engine::PrefabRegistry::Register(
            Engine::Prefab(prefab, [row = std::move(row), mesh](GameObject& root) { Build(root, row, mesh); }));
    }
}

}  // namespace Torvane::Content
