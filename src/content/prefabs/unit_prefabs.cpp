/*
 * Builds the unit templates from two tables, one row per kind for what its levels share and one
 * row per type for its level, class and second skill. Register stores a builder for each type.
 * When it runs, Build first makes the stats, collider, model and anchor points, then the unit
 * component, then the agent, skills, animation, sounds and health bar the unit points at, and last
 * lets the type's wire function fill the fields that only some classes have. Game assets must be
 * loaded by then; a missing configuration is logged and its field left null.
 */
#include "content/prefabs/unit_prefabs.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/looks/unit_animator_controllers.h"
#include "content/looks/unit_looks.h"
#include "content/looks/unit_sounds.h"
#include "content/looks/unit_team_color.h"
#include "content/prefabs/prefab_parts.h"
#include "data/projectile_config.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/physics/capsule_collider.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/navigation/local_avoidance.h"
#include "engine/render/mesh_renderer.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/animation/particle_system.h"
#include "engine/navigation/path_mover.h"
#include "engine/navigation/path_requester.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/tags.h"
#include "engine/core/world.h"
#include "engine/storage/xml_serializer.h"
#include "match/game_assets.h"
#include "data/destroy_effects_config.h"
#include "data/effect_config.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "units/a_star_agent.h"
#include "units/angel.h"
#include "units/angel_level2.h"
#include "units/angel_level3.h"
#include "units/ballista_lvl1.h"
#include "units/death_level1.h"
#include "units/death_level2.h"
#include "units/fallen_soul1.h"
#include "units/fallen_soul2.h"
#include "units/fallen_soul3.h"
#include "units/plain_unit_kinds.h"
#include "units/axe_girl_attack.h"
#include "units/crit_skill.h"
#include "units/damageable_unit.h"
#include "units/heal_skill.h"
#include "units/instant_death_skill.h"
#include "units/melee_attack_skill.h"
#include "units/mesh_nav_agent.h"
#include "units/range_attack_skill.h"
#include "units/range_splesh_skill.h"
#include "units/unit.h"
#include "units/unit_animation_controller.h"
#include "units/unit_controller.h"
#include "units/unit_health_bar.h"
#include "units/unit_on_click_manager.h"
#include "units/unit_shader_changer.h"
#include "units/unit_stats.h"

namespace Torvane::Content {

namespace {

using Config::UnitKind;
using Data::UnitType;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

// Chooses the skill component in AddAttackSkill. A new value needs a case there, or building the
// unit throws.
enum class AttackKind { Melee, Range, RangeSplesh, Axe };
// Unlike an attack kind, a value without a case in AddExtraSkill simply yields no skill.
enum class ExtraSkill { None, InstantDeath, Crit, Heal };

// One row per kind: everything its levels share.
struct KindRow {
    // The search key: KindOf returns the first match, so a second row for the same kind would have
    // no effect.
    UnitKind kind;
    // AirUnit also decides that the kind flies, and with it the movement components, the anchor
    // points, the shadow and the height of the health bar.
    TargetType targetType;
    bool ignoreAir;
    AttackKind attack;
    // Used as a format pattern, so a literal brace would have to be doubled. Null for the melee
    // kinds, which fire nothing.
    const char* projectile;        // asset name; "{}" takes the level ("Axe{}" -> "Axe2")
    // Read for RangeSplesh alone, where it must not be null because a string is constructed from
    // it. It is taken as written, with no level put in.
    const char* spleshProjectile;  // the splash skill's second projectile
    float hitTime;                 // normalised time of the hit in the attack clip
    UnitSounds::Family sounds;
    float radius;                  // collider, at level 1
    float height;                  // collider and model, at level 1
};

// Every kind named in kTypes needs a row here, since a failed lookup throws both in Build and in
// TraitsOf.
constexpr KindRow kKinds[] = {
    {UnitKind::Skeleton, TargetType::GroundUnit, true, AttackKind::Melee, nullptr, nullptr, 0.5f,
     UnitSounds::Family::Bone, 0.4f, 2.0f},
    {UnitKind::Ghost, TargetType::GroundUnit, false, AttackKind::RangeSplesh, "NormalSplesh", "FireBall", 0.6f,
     UnitSounds::Family::Magic, 0.45f, 2.2f},
    {UnitKind::Death, TargetType::GroundUnit, true, AttackKind::Melee, nullptr, nullptr, 0.55f,
     UnitSounds::Family::Bone, 0.5f, 2.4f},
    {UnitKind::Knight, TargetType::GroundUnit, true, AttackKind::Melee, nullptr, nullptr, 0.5f,
     UnitSounds::Family::Steel, 0.45f, 2.1f},
    {UnitKind::Gryphon, TargetType::AirUnit, false, AttackKind::Melee, nullptr, nullptr, 0.45f,
     UnitSounds::Family::Wings, 0.7f, 1.4f},
    {UnitKind::Angel, TargetType::AirUnit, false, AttackKind::Range, "ElectricBall", nullptr, 0.6f,
     UnitSounds::Family::Magic, 0.5f, 2.2f},
    {UnitKind::AxeGirl, TargetType::GroundUnit, false, AttackKind::Axe, "Axe{}", nullptr, 0.55f,
     UnitSounds::Family::Steel, 0.4f, 2.0f},
    {UnitKind::FallenSoul, TargetType::AirUnit, false, AttackKind::Melee, nullptr, nullptr, 0.5f,
     UnitSounds::Family::Magic, 0.45f, 1.2f},
    {UnitKind::Ballista, TargetType::GroundUnit, true, AttackKind::Range, "BallistaArrow", nullptr, 0.6f,
     UnitSounds::Family::Siege, 0.9f, 1.4f},
};

// What a kind's own fields point at, once the common parts exist.
struct KindParts {
    // Used in log messages only.
    const std::string* prefab;
    // Picks the level's own effect configuration for the fallen soul.
    int level;
    // Null when the type has no second skill, just as the two objects below are null for other
    // kinds.
    Skills::Skill* extraSkill;       // the death units' second skill, the healers' heal skill
    GameObject* arrowView;           // the ballista's loaded bolt
    GameObject* particles;           // the fallen soul's flames
};

// The unit class of a type, and how its own fields are wired.
struct UnitClass {
    Unit& (*add)(GameObject& root);
    // Must be given a unit made by the add function beside it, because it casts down to that class
    // without a check.
    void (*wire)(Unit& unit, const KindParts& parts);
};

// Gives every unit class the same signature, so the table can hold the creation step as a plain
// function pointer.
template <class TUnit>
Unit& AddUnit(GameObject& root) {
    return root.AddComponent<TUnit>();
}

// Each block is compiled only when the class has the named member, so declaring the field is
// enough to get it wired. The reverse also holds: renaming such a field in a unit class drops its
// wiring without a compile error.
template <class TUnit>
void WireUnit(Unit& base, const KindParts& parts) {
    TUnit& unit = static_cast<TUnit&>(base);
    if constexpr (requires { unit.healSkill; }) {
        // The cast gives null if the row's second skill is absent or not a heal skill, and nothing
        // is logged, so a class with this field needs ExtraSkill::Heal in its row.
        unit.healSkill = dynamic_cast<Skills::HealSkill*>(parts.extraSkill);
    }
    if constexpr (requires { unit.instantDeathSkill; }) {
        // No cast here: whichever second skill the row created is accepted, a crit skill as well
        // as an instant death one.
        unit.instantDeathSkill = parts.extraSkill;
    }
    if constexpr (requires { unit.arrowView; }) {
        unit.arrowView = parts.arrowView;
        unit.destroyEffects = GameAssets::I().Find<DestroyEffectsConfig>("DestroyEffects");
        if (!unit.destroyEffects)
            Engine::Debug::LogError("{}: destroyEffects: configuration \"DestroyEffects\" is not loaded", *parts.prefab);
    }
    if constexpr (requires { unit.blast; }) {
        // Level 2 asks for "FallenSoulEffect2", so each level needs its own loaded configuration.
        const std::string effect = fmt::format("FallenSoulEffect{}", parts.level);
        unit.blast.particles = parts.particles;
        unit.blast.deathEffectConfig = GameAssets::I().Find<EffectConfig>(effect);
        if (!unit.blast.deathEffectConfig)
            Engine::Debug::LogError("{}: deathEffectConfig: effect configuration \"{}\" is not loaded", *parts.prefab,
                                    effect);
    }
}

// Binds both functions to one class, which is what makes the unchecked cast in WireUnit valid.
template <class TUnit>
constexpr UnitClass Class() {
    return {AddUnit<TUnit>, WireUnit<TUnit>};
}

// One row per type: its kind, level, unit class and second skill.
struct TypeRow {
    UnitType type;
    UnitKind kind;
    // Counts from 1, the unscaled size. It also selects the look and goes into the names of
    // levelled projectiles and effects.
    int level;
    ExtraSkill extra;
    UnitClass unitClass;
};

// Each row becomes one template, and a type without a row gets none. The level is written by hand,
// so it has to agree with the type beside it. SkeletonKing is simply level 4 of its kind: it
// shares the skeletons' attack and sounds and stands 1.21 times the base size.
const TypeRow kTypes[] = {
    {UnitType::Skeleton1, UnitKind::Skeleton, 1, ExtraSkill::None, Class<SkeletonLvl1>()},
    {UnitType::Skeleton2, UnitKind::Skeleton, 2, ExtraSkill::None, Class<SkeletonLvl2>()},
    {UnitType::Skeleton3, UnitKind::Skeleton, 3, ExtraSkill::None, Class<SkeletonLvl3>()},
    {UnitType::Skeleton4, UnitKind::Skeleton, 4, ExtraSkill::None, Class<SkeletonKing>()},
    {UnitType::Gryphon1, UnitKind::Gryphon, 1, ExtraSkill::None, Class<GryphonLevel1>()},
    {UnitType::Gryphon2, UnitKind::Gryphon, 2, ExtraSkill::None, Class<GryphonLevel2>()},
    {UnitType::Gryphon3, UnitKind::Gryphon, 3, ExtraSkill::None, Class<GryphonLevel3>()},
    {UnitType::Knight1, UnitKind::Knight, 1, ExtraSkill::None, Class<KnightLevel1>()},
    {UnitType::Knight2, UnitKind::Knight, 2, ExtraSkill::None, Class<KnightLevel2>()},
    {UnitType::Knight3, UnitKind::Knight, 3, ExtraSkill::None, Class<KnightLevel3>()},
    {UnitType::Knight4, UnitKind::Knight, 4, ExtraSkill::None, Class<KnightLevel4>()},
    {UnitType::Knight5, UnitKind::Knight, 5, ExtraSkill::None, Class<KnightLevel5>()},
    {UnitType::Angel1, UnitKind::Angel, 1, ExtraSkill::Heal, Class<Angel>()},
    {UnitType::Angel2, UnitKind::Angel, 2, ExtraSkill::Heal, Class<AngelLevel2>()},
    {UnitType::Angel3, UnitKind::Angel, 3, ExtraSkill::Heal, Class<AngelLevel3>()},
    {UnitType::Death1, UnitKind::Death, 1, ExtraSkill::InstantDeath, Class<DeathLevel1>()},
    {UnitType::Death2, UnitKind::Death, 2, ExtraSkill::Crit, Class<DeathLevel2>()},
    {UnitType::Ghost1, UnitKind::Ghost, 1, ExtraSkill::None, Class<GhostLevel1>()},
    {UnitType::Ghost2, UnitKind::Ghost, 2, ExtraSkill::None, Class<GhostLevel2>()},
    {UnitType::Ghost3, UnitKind::Ghost, 3, ExtraSkill::None, Class<GhostLevel3>()},
    {UnitType::AxeGirl1, UnitKind::AxeGirl, 1, ExtraSkill::None, Class<Units::AxeGirl1>()},
    {UnitType::AxeGirl2, UnitKind::AxeGirl, 2, ExtraSkill::None, Class<Units::AxeGirl2>()},
    {UnitType::AxeGirl3, UnitKind::AxeGirl, 3, ExtraSkill::None, Class<Units::AxeGirl3>()},
    {UnitType::FallenSoul1, UnitKind::FallenSoul, 1, ExtraSkill::None, Class<Units::FallenSoul1>()},
    {UnitType::FallenSoul2, UnitKind::FallenSoul, 2, ExtraSkill::None, Class<Units::FallenSoul2>()},
    {UnitType::FallenSoul3, UnitKind::FallenSoul, 3, ExtraSkill::None, Class<Units::FallenSoul3>()},
    {UnitType::Ballista1, UnitKind::Ballista, 1, ExtraSkill::None, Class<Units::BallistaLvl1>()},
};

// Throws instead of falling back to a default, so a kind added without its row shows up at the
// first lookup.
const KindRow& KindOf(UnitKind kind) {
    for (const KindRow& row : kKinds)
        if (row.kind == kind) return row;
    throw std::invalid_argument(fmt::format("UnitPrefabs: kind {} has no row", static_cast<int>(kind)));
}

// Template names follow the serializer's names for the enum, so changing those renames the
// templates. A value without a name falls back to its number, which still keeps the names
// distinct.
std::string TypeName(UnitType type) {
    auto name = Engine::XmlSerializer::EnumName(type);
    return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}

bool Flies(const KindRow& kind) { return kind.targetType == TargetType::AirUnit; }

// The projectile configuration a template's skill fires, from the loaded assets. Missing
// data is reported and the skill is left without one (it then logs when it tries to fire).
ProjectileConfig* FindProjectile(const std::string& prefab, const char* field, std::string name) {
    if (ProjectileConfig* config = GameAssets::I().Find<ProjectileConfig>(name)) return config;
    Engine::Debug::LogError("{}: {}: projectile configuration \"{}\" is not loaded", prefab, field, name);
    return nullptr;
}

// The world-space bar over the unit: a dark back and a filled front the health bar colours.
// The bar component sits on the bar's own object, since it turns its object to the camera.
UnitHealthBar& BuildHealthBar(GameObject& root, float y) {
    GameObject& object = PrefabParts::Child(root, UnitPrefabs::kHealthBar, {0, y, 0});
    UnitHealthBar& bar = object.AddComponent<UnitHealthBar>();
    const WorldBar parts = PrefabParts::AddWorldBar(object, {120, 16}, 0.012f);
    bar.progressBar = &parts.fill;
    bar.canvas = &parts.canvas;
    return bar;
}

// Fliers and walkers get separate sets of movement components, and the caller sees just the common
// Agent. In both branches the agent goes on last, once the components for its kind of movement are
// on the root.
Agent& AddAgent(GameObject& root, const KindRow& kind, float radius, float height) {
    if (Flies(kind)) {
        Engine::PathMover& mover = root.AddComponent<Engine::PathMover>();
        // Holds the root itself above the ground, which is why other parts of a flier are placed
        // relative to its body and not to its feet.
        mover.baseOffset = UnitPrefabs::kFlightHeight;
        mover.radius = radius;
        root.AddComponent<Engine::PathRequester>();
        Engine::LocalAvoidance& avoidance = root.AddComponent<Engine::LocalAvoidance>();
        avoidance.height = height;
        return root.AddComponent<AStarAgent>();
    }
    Engine::NavMeshAgent& walker = root.AddComponent<Engine::NavMeshAgent>();
    walker.height = height;
    Engine::NavMeshObstacle& obstacle = root.AddComponent<Engine::NavMeshObstacle>();
    obstacle.height = height;
    obstacle.SetEnabled(false);  // the agent decides when the unit stands as an obstacle
    return root.AddComponent<MeshNavAgent>();
}

// The launch point matters only to the skills that shoot, and they keep a pointer to it, so it has
// to belong to the same unit.
Skills::Skill& AddAttackSkill(GameObject& root, const std::string& prefab, const KindRow& kind, int level,
                              Engine::Transform& launchPoint) {
    // The pattern comes from the table, so it is checked at run time. "Axe{}" at level 3 becomes
    // "Axe3", while a name without braces ignores the level and comes out unchanged.
    const std::string projectile = kind.projectile ? fmt::format(fmt::runtime(kind.projectile), level) : "";
    switch (kind.attack) {
        case AttackKind::Melee: return root.AddComponent<Skills::MeleeAttackSkill>();
        case AttackKind::Range: {
            auto& skill = root.AddComponent<Skills::RangeAttackSkill>();
            skill.projectileConfig = FindProjectile(prefab, "projectileConfig", projectile);
            skill.launchPoint = &launchPoint;
            return skill;
        }
        case AttackKind::RangeSplesh: {
            auto& skill = root.AddComponent<RangeSpleshSkill>();
            skill.normalProjectile = FindProjectile(prefab, "normalProjectile", projectile);
            skill.spleshProjectile = FindProjectile(prefab, "spleshProjectile", kind.spleshProjectile);
            // Both projectiles have fields of their own; the general one starts out as the normal
            // shot.
            skill.projectileConfig = skill.normalProjectile;
            skill.launchPoint = &launchPoint;
            return skill;
        }
        case AttackKind::Axe: {
            auto& skill = root.AddComponent<Skills::AxeGirlAttack>();
            skill.projectileConfig = FindProjectile(prefab, "projectileConfig", projectile);
            skill.launchPoint = &launchPoint;
            // The hands glow hotter with every throw at the same target; the aura shows the rate.
            for (int i = 0; i < Skills::AxeGirlAttack::kHandEffectsNeeded; ++i) {
                ParticleLook look;
                // Effect 0 has the pale colour, effect 3 is halfway at {1, 0.525, 0.25} and effect
                // 6 is fully red. The order in the list is therefore the order of heat.
                look.color = Color::Lerp({1.0f, 0.85f, 0.4f, 1.0f}, {1.0f, 0.2f, 0.1f, 1.0f}, static_cast<float>(i) / 6.0f);
                look.size = 0.15f;
                look.speed = 0.4f;
                look.lifetime = 0.4f;
                look.radius = 0.12f;
                // Even effects sit on one side of the launch point and odd ones on the other, 0.1
                // away from it.
                const float side = i % 2 == 0 ? 1.0f : -1.0f;
                skill.handEffects.push_back(
                    &PrefabParts::Effect(launchPoint.gameObject(), fmt::format("HandEffect{}", i), look, {side * 0.1f, 0, 0}));
            }
            ParticleLook aura;
            aura.size = 0.4f;
            aura.speed = 0.2f;
            aura.lifetime = 1.0f;
            aura.radius = 0.6f;
            aura.color = {1.0f, 0.6f, 0.2f, 0.7f};
            skill.auraLvl2Effect = &PrefabParts::Effect(root, "AuraLvl2", aura, {0, 0.2f, 0});
            // Size, speed, lifetime and radius carry over from the level 2 aura; the stronger one
            // differs in its redder colour and its explicit rate.
            aura.color = {1.0f, 0.25f, 0.15f, 0.8f};
            aura.rate = 35.0f;
            skill.auraLvl3Effect = &PrefabParts::Effect(root, "AuraLvl3", aura, {0, 0.2f, 0});
            return skill;
        }
    }
    // The switch has no default, so compilers can warn about a kind it misses; at run time such a
    // value ends up here.
    throw std::invalid_argument("UnitPrefabs: unknown attack kind");
}

// Returns null for a type that has nothing beyond its attack. The effect point is used by the heal
// skill alone, as the parent of its glow.
Skills::Skill* AddExtraSkill(GameObject& root, ExtraSkill extra, Engine::Transform& effectPoint) {
    switch (extra) {
        case ExtraSkill::None: return nullptr;
        case ExtraSkill::InstantDeath: return &root.AddComponent<Skills::InstantDeathSkill>();
        case ExtraSkill::Crit: return &root.AddComponent<Skills::CritSkill>();
        case ExtraSkill::Heal: {
            auto& heal = root.AddComponent<Skills::HealSkill>();
            ParticleLook glow;
            glow.color = {1.0f, 0.95f, 0.55f, 0.9f};
            glow.size = 0.35f;
            glow.speed = 2.0f;
            glow.lifetime = 0.8f;
            // No steady emission and no loop: each start gives one burst of 24 that fades within
            // 0.8 seconds.
            glow.rate = 0.0f;
            glow.burst = 24;
            glow.radius = 0.4f;
            glow.loop = false;
            heal.effects.push_back(&PrefabParts::Effect(effectPoint.gameObject(), "HealGlow", glow));
            // Started by the skill only; the object stays active so restarting it is enough.
            heal.effects.back()->gameObject().SetActive(true);
            return &heal;
        }
    }
    return nullptr;
}

// The order of steps matters: the unit must exist before other components take its address, the
// anchor points before the skills that keep them, and the second skill and the kind's own objects
// before wiring.
void Build(GameObject& root, const std::string& prefab, const TypeRow& type) {
    const KindRow& kind = KindOf(type.kind);
    const bool flies = Flies(kind);
    // Every level above the first adds 7 percent. A level 5 knight has s = 1.28, so it is about
    // 2.69 high with a radius of about 0.58.
    const float s = 1.0f + 0.07f * static_cast<float>(type.level - 1);
    const float radius = kind.radius * s, height = kind.height * s;
    // Fliers hang their model around the root, which the mover keeps kFlightHeight up.
    const float bodyY = flies ? 0.0f : height * 0.5f;

    root.tag = std::string(Engine::Tags::Unit);
    UnitStats& stats = root.AddComponent<UnitStats>();
    Engine::CapsuleCollider& collider = root.AddComponent<Engine::CapsuleCollider>();
    collider.SetRadius(radius);
    // A capsule cannot be shorter than its two round ends. The level 1 ballista is 1.4 high with a
    // radius of 0.9, so its collider becomes 1.8 high, while the agent still gets 1.4.
    collider.SetHeight(std::max(height, 2.0f * radius));
    collider.SetCenter({0, bodyY, 0});

    // Skinned, so the outline on pointer-over and the animator's posing reach the model.
    const UnitLooks::Look look = UnitLooks::Register(type.kind, type.level);
    GameObject& view = PrefabParts::Child(root, UnitPrefabs::kView);
    view.AddComponent<Engine::SkinnedMeshRenderer>(look.body);
    // A separate mesh under the view, so it moves with the body while UnitTeamColor can paint it
    // without touching the rest of the model.
    GameObject& teamParts = PrefabParts::Child(view, UnitPrefabs::kTeamParts);
    teamParts.AddComponent<Engine::SkinnedMeshRenderer>(look.team);
    // The offset grows with the level like the model. Fliers have it near 0 in height because
    // their root is at mid-body and not at the feet.
    GameObject& weapon = PrefabParts::Child(view, UnitPrefabs::kWeapon, Vector3{0.42f, flies ? 0.1f : 1.1f, 0.35f} * s);
    // For a flier the ground lies kFlightHeight below the root. The extra 0.03 keeps the shadow
    // just over the surface, so the two do not flicker through each other.
    GameObject& shadow = PrefabParts::MeshChild(root, UnitPrefabs::kShadow, UnitLooks::kShadow,
                                                {0, (flies ? -UnitPrefabs::kFlightHeight : 0.0f) + 0.03f, 0},
                                                {0, 0, 0, 0.35f});
    shadow.transform().SetLocalScale({radius * 2.6f, 1, radius * 2.6f});
    GameObject& effectPoint = PrefabParts::Child(root, UnitPrefabs::kEffectPoint, {0, bodyY, 0});
    GameObject& launchPoint = PrefabParts::Child(
        root, UnitPrefabs::kLaunchPoint, flies ? Vector3{0, 0.1f, 0.8f} * s : Vector3{0.35f, 1.4f, 0.5f} * s);

    // The row's function creates the concrete class, while everything from here to the wiring uses
    // the Unit base.
    Unit& unit = type.unitClass.add(root);
    unit.stats = &stats;
    unit.collider = &collider;
    unit.unitView = &view;
    unit.weaponTransform = &weapon.transform();
    unit.shadow = &shadow;
    unit.effectPoint = &effectPoint.transform();
    unit.falldownView = !flies;  // a flier's model is already at the root; it has nothing to sink below
    unit.pitchRange = 0.1f;

    DamageableUnit& damageable = root.AddComponent<DamageableUnit>();
    damageable.unitStats = &stats;
    damageable.unit = &unit;
    damageable.type = kind.targetType;
    // The aim point of a flier is 1.6 below the root, so a shot aimed 2 above it passes 0.4 above
    // the root. Walkers keep the component's own setting.
    if (flies) {
        // Shots aim 2 above the aim point; this puts them through a flier's body.
        damageable.viewTransform = &PrefabParts::Child(root, "AimPoint", {0, -1.6f, 0}).transform();
    }

    unit.agent = &AddAgent(root, kind, radius, height);
    UnitController& controller = root.AddComponent<UnitController>();
    controller.unit = &unit;
    controller.ignoreAir = kind.ignoreAir;

    // The type's level is passed on as well as the kind, since it may be part of the projectile's
    // name.
    unit.attackSkill = &AddAttackSkill(root, prefab, kind, type.level, launchPoint.transform());
    Skills::Skill* extraSkill = AddExtraSkill(root, type.extra, effectPoint.transform());

    Engine::Animator& animator = root.AddComponent<Engine::Animator>();
    // Controllers are requested by hit time alone, so kinds with the same timing, such as
    // skeletons and knights at 0.5, ask for the same one.
    animator.SetController(UnitAnimatorControllers::For(kind.hitTime));
    UnitAnimationController& animation = root.AddComponent<UnitAnimationController>();
    // Linked in both directions: the animation component knows its unit, and the unit is given the
    // animation component below.
    animation.unit = &unit;
    animation.animator = &animator;
    unit.animationController = &animation;

    GameObject& audio = PrefabParts::Child(root, UnitPrefabs::kAudio, {0, bodyY, 0});
    // Swing and blow have a source each, so they can overlap and neither has to swap the other's
    // clip. Both stay silent when the unit appears.
    Engine::AudioSource& hit = audio.AddComponent<Engine::AudioSource>();
    hit.SetPlayOnAwake(false);
    hit.SetClip(UnitSounds::Swing(kind.sounds));
    Engine::AudioSource& blow = audio.AddComponent<Engine::AudioSource>();
    blow.SetPlayOnAwake(false);
    blow.SetClip(UnitSounds::Blow(kind.sounds));
    unit.hitSound = &hit;
    unit.weaponSound = &blow;
    unit.deathClip = UnitSounds::Death(kind.sounds);

    // A walker's height is measured from its feet, so its bar floats 0.45 over the head, at 2.45
    // for a level 1 skeleton. A flier's is measured from mid-body: 1.2 * 1.14 is about 1.37 for a
    // level 3 angel.
    unit.healthBarCanvas = &BuildHealthBar(root, flies ? 1.2f * s : height + 0.45f);

    UnitTeamColor& tint = root.AddComponent<UnitTeamColor>();
    tint.unit = &unit;
    tint.paint = &teamParts;

    root.AddComponent<UnitShaderChanger>();
    root.AddComponent<UnitOnClickManager>();

    GameObject* arrowView = nullptr;
    if (type.kind == UnitKind::Ballista) {
        // The launch point's position is relative to the root but is used here under the view, so
        // the loaded bolt matches it only as long as the view has no offset, turn or scale of its
        // own.
        arrowView = &PrefabParts::Child(view, UnitPrefabs::kArrowView, launchPoint.transform().localPosition());
        arrowView->AddComponent<Engine::SkinnedMeshRenderer>(UnitLooks::kBallistaBolt);
    }
    GameObject* particles = nullptr;
    if (type.kind == UnitKind::FallenSoul) {
        ParticleLook flames;
        flames.color = {1.0f, 0.45f, 0.15f, 0.9f};
        // Size and radius follow the level's scale, so the flames keep their proportion to the
        // body; speed, lifetime and rate are the same at every level.
        flames.size = 0.3f * s;
        flames.speed = 0.8f;
        flames.lifetime = 0.6f;
        flames.rate = 30.0f;
        flames.radius = 0.3f * s;
        flames.world = true;
        Engine::ParticleSystem& system = PrefabParts::Effect(view, UnitPrefabs::kParticles, flames);
        system.playOnAwake = true;
        particles = &system.gameObject();
    }
    // The parts are a temporary that ends with this call, so a wire function may copy the pointers
    // it needs but must not keep the struct itself.
    type.unitClass.wire(unit, {&prefab, type.level, extraSkill, arrowView, particles});
}

}  // namespace

std::string UnitPrefabs::PrefabName(UnitType type) { return "Unit/" + TypeName(type); }

// Answers from the same row Build uses, without building a unit, so the two cannot disagree. A
// kind without a row throws.
UnitPrefabs::KindTraits UnitPrefabs::TraitsOf(UnitKind kind) {
    const KindRow& row = KindOf(kind);
    return {row.targetType, row.ignoreAir, Flies(row) ? kFlightHeight : 0.0f};
}

void UnitPrefabs::Register() {
    UnitLooks::RegisterShared();
    for (const TypeRow& type : kTypes) {
        // Requested even when the template already exists, and Build asks for the same look again
        // to get its meshes, so repeated registration of a look has to be accepted.
        UnitLooks::Register(type.kind, type.level);
        std::string prefab = PrefabName(type.type);
        if (Engine::PrefabRegistry::Contains(prefab)) continue;
        // The builder captures copies of the name and the row, because it is kept after this
        // loop's local string is gone. Build then points at the captured name for its log
        // messages.
        Engine::PrefabRegistry::Register(
            Engine::Prefab(prefab, [prefab, type](GameObject& root) { Build(root, prefab, type); }));
    }
}

}  // namespace Torvane::Content
