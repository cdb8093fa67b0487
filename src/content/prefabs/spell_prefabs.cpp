/*
 * Turns a table of names and builder functions into registered templates for the spells, the
 * affectors and flash they use, and the ground marker. A builder receives the root object, adds a
 * main component and fills its fields with child objects, particle systems, configurations or
 * other templates. Spells refer to their affectors by registered name, so those must be in the
 * registry, and the game assets loaded, by the time a spell's builder runs. A missing one is
 * logged and leaves a null pointer in the field instead of stopping the build.
 */
#include "content/prefabs/spell_prefabs.h"

#include <functional>
#include <string>

#include "audio/audio_name.h"
#include "content/looks/clip_bank.h"
#include "content/prefabs/prefab_parts.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/animation/particle_system.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_registry.h"
#include "engine/render/projector.h"
#include "engine/physics/sphere_collider.h"
#include "match/game_assets.h"
#include "player/arrows_spell.h"
#include "player/cold_bolt_spell.h"
#include "player/coruption_spell.h"
#include "player/defense_spell.h"
#include "player/lighthing_spell.h"
#include "player/meteor_spell.h"
#include "player/spell_pointer.h"
#include "projectiles/building_stop_affect.h"
#include "projectiles/defense_spell_effect.h"
#include "projectiles/meteor_projectile.h"
#include "projectiles/periodic_area_affector.h"
#include "projectiles/radius_affector.h"
#include "projectiles/unit_defense_effect.h"

namespace Torvane::Content {

namespace {

using Engine::Color;
using Engine::GameObject;
// Fields in order: colour, size, speed, lifetime, rate, burst, radius, duration, loop.
using Look = ParticleLook;

// A system that shows whenever its object is active: the affectors' looks.
Engine::ParticleSystem& Showing(GameObject& parent, const char* name, const ParticleLook& look,
                                Engine::Vector3 position = {}) {
    // Play-on-awake and the active object go together here: the system starts with its object,
    // with no call from the affector that owns it.
    Engine::ParticleSystem& system = PrefabParts::Effect(parent, name, look, position);
    system.playOnAwake = true;
    system.gameObject().SetActive(true);
    return system;
}

// Logs and returns null for an unknown name, so the builder still finishes. The owner and field
// names serve only to make the log entry traceable.
const Engine::Prefab* Template(const char* owner, const char* field, const char* prefab) {
    const Engine::Prefab* found = Engine::PrefabRegistry::TryFind(prefab);
    if (!found) Engine::Debug::LogError("{}: {}: template \"{}\" is not registered", owner, field, prefab);
    return found;
}

// The same lookup for a configuration, found by both its type and its name among the loaded game
// assets.
template <class T>
T* Asset(const char* owner, const char* field, const char* name) {
    T* found = GameAssets::I().Find<T>(name);
    if (!found) Engine::Debug::LogError("{}: {}: configuration \"{}\" is not loaded", owner, field, name);
    return found;
}

// Rate 0 with a burst and no loop makes each system a single event: 60 arrows and 30 puffs of dust
// per start.
void BuildVolley(GameObject& root) {
    auto& spell = root.AddComponent<Spells::ArrowsSpell>();
    GameObject& volley = PrefabParts::Child(root, "Volley");
    // The arrows fall from above onto the point, then the ground throws up dust.
    Engine::ParticleSystem& arrows = PrefabParts::Effect(
        volley, "Arrows", Look{{0.55f, 0.4f, 0.25f, 1.0f}, 0.12f, 14.0f, 0.7f, 0, 60, 4.0f, 1.2f, false}, {0, 9, 0});
    // Speed 14 over a lifetime of 0.7 covers 9.8, a little more than the 9 units the arrows start
    // above the volley, so they last until they reach the ground even before gravity adds to the
    // fall.
    arrows.gravityModifier = 1.0f;
    Engine::ParticleSystem& dust = PrefabParts::Effect(
        volley, "Dust", Look{{0.7f, 0.62f, 0.5f, 0.8f}, 0.6f, 1.5f, 1.0f, 0, 30, 4.0f, 1.5f, false});
    // Hidden in the template, so an instance shows nothing of the volley until its object is
    // activated.
    volley.SetActive(false);
    spell.origin = &volley;
    spell.effects = {&arrows, &dust};
    spell.startOffset = {0, 0.1f, 0};

    // The sound hangs from the root and not from the volley, so hiding the volley does not
    // deactivate its source.
    GameObject& audio = PrefabParts::Child(root, "HitAudio");
    auto& hit = audio.AddComponent<Engine::AudioSource>();
    hit.SetPlayOnAwake(false);
    hit.SetClip(ClipBank::Clip(AudioName::CastleShoot));
    spell.hitAudio = &hit;
}

// Same pattern as the volley, a hidden group the spell reaches through its origin and effects.
// Both systems are single bursts, with the flash 4 units up and the sparks at the group's own
// origin.
void BuildLightning(GameObject& root) {
    auto& spell = root.AddComponent<Spells::LighthingSpell>();
    GameObject& bolt = PrefabParts::Child(root, "Bolt");
    Engine::ParticleSystem& flash = PrefabParts::Effect(
        bolt, "Flash", Look{{0.75f, 0.85f, 1.0f, 1.0f}, 0.5f, 0.5f, 0.3f, 0, 12, 0.2f, 0.8f, false}, {0, 4, 0});
    Engine::ParticleSystem& sparks = PrefabParts::Effect(
        bolt, "Sparks", Look{{1.0f, 1.0f, 0.6f, 1.0f}, 0.15f, 5.0f, 0.4f, 0, 24, 0.3f, 0.8f, false});
    bolt.SetActive(false);
    spell.origin = &bolt;
    spell.effects = {&flash, &sparks};
    spell.startOffset = {0, 0.5f, 0};
}

// Builds no look of its own; the spell gets just its start offset and the projectile
// configuration.
void BuildMeteor(GameObject& root) {
    auto& spell = root.AddComponent<Spells::MeteorSpell>();
    // Straight down, so the blast is centred on the aimed point.
    spell.startOffset = {0, SpellPrefabs::kMeteorDropHeight, 0};
    spell.meteorConfig = Asset<MeteorProjectileConfig>(SpellPrefabs::kMeteor, "meteorConfig", SpellPrefabs::kMeteorConfig);
}

// The frost and the freeze belong to the affector's template; the spell keeps only a pointer to
// it.
void BuildColdBolt(GameObject& root) {
    auto& spell = root.AddComponent<Spells::ColdBoltSpell>();
    spell.coldTemplate = Template(SpellPrefabs::kColdBolt, "coldTemplate", SpellPrefabs::kColdAffector);
}

void BuildCorruptionArea(GameObject& root) {
    auto& spell = root.AddComponent<Spells::CoruptionSpell>();
    spell.periodicAreaAffector =
        Template(SpellPrefabs::kCorruptionArea, "periodicAreaAffector", SpellPrefabs::kCorruptionAffector);
    spell.startOffset = {0, 0.1f, 0};
}

// Needs two templates and one configuration. Each is looked up and logged on its own, so one
// missing entry does not hide another.
void BuildDefenceArea(GameObject& root) {
    auto& spell = root.AddComponent<Spells::DefenseSpell>();
    spell.radiusAffectorTemplate =
        Template(SpellPrefabs::kDefenceArea, "radiusAffectorTemplate", SpellPrefabs::kDefenceAffector);
    spell.defenseSpellEffectTemplate =
        Template(SpellPrefabs::kDefenceArea, "defenseSpellEffectTemplate", SpellPrefabs::kDefenceFlash);
    spell.unitDefensEffectConfig =
        Asset<Config::UnitDefensEffectConfig>(SpellPrefabs::kDefenceArea, "unitDefensEffectConfig", SpellPrefabs::kShieldConfig);
}

void BuildCorruptionAffector(GameObject& root) {
    auto& trigger = root.AddComponent<Engine::SphereCollider>();
    trigger.SetRadius(SpellPrefabs::kCorruptionTriggerRadius);
    // A trigger reports overlaps without blocking, so units can walk into the area.
    trigger.SetIsTrigger(true);
    auto& area = root.AddComponent<Affectors::PeriodicAreaAffector>();
    // Both looks loop and last 8 seconds per particle, so the numbers build up: 6 a second settles
    // at about 48 cloud particles, 10 a second at about 80 motes. Raising a rate or lifetime
    // multiplies that count.
    Engine::ParticleSystem& cloud =
        Showing(root, "Cloud", Look{{0.35f, 0.8f, 0.2f, 0.6f}, 1.2f, 0.4f, 8.0f, 6, 10, 3.5f, 8.0f, true});
    Engine::ParticleSystem& motes =
        Showing(root, "Motes", Look{{0.55f, 0.2f, 0.6f, 0.8f}, 0.2f, 1.0f, 8.0f, 10, 0, 3.5f, 8.0f, true});
    area.effects = {&cloud, &motes};
}

void BuildDefenceAffector(GameObject& root) { root.AddComponent<Affectors::RadiusAffector>(); }

// Frost loops at 20 a second for 1.5 seconds each, about 30 alive at once, while the shards are
// one burst of 30 that is gone after 0.8 seconds.
void BuildColdAffector(GameObject& root) {
    auto& cold = root.AddComponent<BuildingStopAffect>();
    Engine::ParticleSystem& frost =
        Showing(root, "Frost", Look{{0.7f, 0.9f, 1.0f, 0.8f}, 0.5f, 0.6f, 1.5f, 20, 20, 1.8f, 2.0f, true});
    Engine::ParticleSystem& shards =
        Showing(root, "Shards", Look{{0.9f, 0.97f, 1.0f, 1.0f}, 0.25f, 3.0f, 0.8f, 0, 30, 1.0f, 1.0f, false});
    cold.particles = {&frost, &shards};
}

// Both parts are single bursts made without the play-on-awake switch that Showing sets. The
// component holds the ring in its single field and the glow in its list.
void BuildDefenceFlash(GameObject& root) {
    auto& flash = root.AddComponent<Effects::DefenseSpellEffect>();
    flash.particleSystem = &PrefabParts::Effect(
        root, "Ring", Look{{0.6f, 0.85f, 1.0f, 0.9f}, 0.4f, 4.0f, 0.6f, 0, 40, 0.5f, 1.0f, false});
    flash.particleSystems = {&PrefabParts::Effect(
        root, "Glow", Look{{1.0f, 1.0f, 0.8f, 0.7f}, 1.5f, 0.2f, 0.8f, 0, 4, 0.2f, 1.0f, false})};
}

void BuildPointer(GameObject& root) {
    auto& pointer = root.AddComponent<SpellPointer>();
    // Looking straight down from this height, a cone of 20 degrees per unit of radius covers
    // about the spell's radius on the ground for the shipped radii (3.5 to 5).
    GameObject& lens = PrefabParts::Child(root, "Projector", {0, SpellPrefabs::kPointerHeight, 0});
    // A pitch of 90 degrees turns the projector to face the ground. For a radius of 4 the cone is
    // 80 degrees, and 4.5 * tan(40) reaches about 3.8 units out.
    lens.transform().SetLocalEulerAngles({90, 0, 0});
    auto& projector = lens.AddComponent<Engine::Projector>();
    Engine::Material material("Projector/Multiply", "SpellPointer");
    material.SetTexture("_ShadowTex", "SpellMarkerRing");
    projector.SetMaterial(std::move(material));
    // Twice the height, 9 units, so ground up to 4.5 below the marker's root still receives the
    // ring.
    projector.farClipPlane = 2.0f * SpellPrefabs::kPointerHeight;
    pointer.projector = &projector;
}

// The builder is a plain function pointer, so it cannot carry state; what it needs comes from the
// root and the constants.
struct PrefabRow {
    const char* name;
    void (*build)(GameObject& root);
};

// Affectors and the flash first: the spells look them up when they are built.
const PrefabRow kRows[] = {
    {SpellPrefabs::kCorruptionAffector, BuildCorruptionAffector},
    {SpellPrefabs::kDefenceAffector, BuildDefenceAffector},
    {SpellPrefabs::kColdAffector, BuildColdAffector},
    {SpellPrefabs::kDefenceFlash, BuildDefenceFlash},
    {SpellPrefabs::kVolley, BuildVolley},
    {SpellPrefabs::kLightning, BuildLightning},
    {SpellPrefabs::kMeteor, BuildMeteor},
    {SpellPrefabs::kColdBolt, BuildColdBolt},
    {SpellPrefabs::kCorruptionArea, BuildCorruptionArea},
    {SpellPrefabs::kDefenceArea, BuildDefenceArea},
    {SpellPrefabs::kPointer, BuildPointer},
};

}  // namespace

// Rows are registered in table order, and a repeated call adds nothing. A new affector belongs
// above the spell that looks it up.
void SpellPrefabs::Register() {
    for (const PrefabRow& row : kRows) {
        if (Engine::PrefabRegistry::Contains(row.name)) continue;
        Engine::PrefabRegistry::Register(Engine::Prefab(row.name, row.build));
    }
}

void RegisterSpellPrefabs() { SpellPrefabs::Register(); }

}  // namespace Torvane::Content
