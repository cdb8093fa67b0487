/*
 * Checks the unit templates from three sides: their wiring against each shipped unit
 * configuration, the procedural meshes that give them their looks, and their behaviour once
 * initialised and stepped through frames. The fixture loads the shipped assets, then fills an
 * emptied prefab registry, so templates are built from those assets. Tests instantiate through
 * Make, and those about behaviour call Unit::Init with a configuration before stepping the
 * simulation. Attack timing, team colour, the health bar and the return from death are observed on
 * live instances.
 */
#include "content/prefabs/unit_prefabs.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/looks/unit_animator_controllers.h"
#include "content/looks/unit_looks.h"
#include "content/looks/unit_team_color.h"
#include "content/prefabs/battle_prefabs.h"
#include "data/base_unit_config.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/physics/collider.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/navigation/path_mover.h"
#include "engine/core/prefab_registry.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/core/tags.h"
#include "engine/core/world.h"
#include "match/game_assets.h"
#include "support/game_fixture.h"
#include "units/a_star_agent.h"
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
#include "units/angel.h"
#include "units/ballista_lvl1.h"
#include "units/death_level1.h"
#include "units/death_level2.h"
#include "units/fallen_soul1.h"
#include "units/plain_unit_kinds.h"
#include "units/unit_stats.h"
#include "units/skill_arena.h"

namespace Torvane::Content {
namespace {

using Config::BaseUnitConfig;
using Config::UnitKind;
using Engine::GameObject;

class UnitPrefabsTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(GameAssets::Load(Testing::SourceDir() / "assets"));
        // Emptied first so that no template left by another test is picked up in place of one
        // built from the assets just loaded. The assets have to be there before the registration.
        Engine::PrefabRegistry::Clear();
        RegisterBattlePrefabs();
    }
    // The registry outlives a single test, so it is emptied again, after the base fixture has
    // finished with the world.
    void TearDown() override {
        GameFixture::TearDown();
        Engine::PrefabRegistry::Clear();
    }

    // An unknown name throws, which fails the test with that name in the message; a reference
    // cannot stand for a missing prefab.
    static GameObject& Make(const std::string& prefab) {
        const Engine::Prefab* found = Engine::PrefabRegistry::Find(prefab);
        if (!found) throw std::invalid_argument("no prefab " + prefab);
        return Engine::World::Instantiate(*found);
    }

    // Returns the first match by object name, or null when there is none, so callers that need the
    // child must check the result.
    static Engine::Transform* ChildNamed(GameObject& root, const char* name) {
        for (Engine::Transform* t : root.GetComponentsInChildren<Engine::Transform>(true))
            if (t->gameObject().name == name) return t;
        return nullptr;
    }
};

// Goes through the configurations and not through a list of prefab names, so a configuration
// pointing at an unregistered template fails as well. Requirements common to all units are checked
// directly; the rest depend on the kind, through TraitsOf and the switch.
TEST_F(UnitPrefabsTest, EveryUnitConfigurationsTemplateCarriesWhatItsKindNeeds) {
    const auto configs = GameAssets::I().All<BaseUnitConfig>();
    // Fixes the number of shipped configurations, so that a missing asset is noticed and the loop
    // cannot pass by being empty.
    ASSERT_EQ(configs.size(), 27u);
    for (const BaseUnitConfig* config : configs) {
        SCOPED_TRACE(config->templatePrefab);
        GameObject& root = Make(config->templatePrefab);
        const UnitPrefabs::KindTraits traits = UnitPrefabs::TraitsOf(config->unitKind);

        Unit* unit = root.GetComponent<Unit>();
        ASSERT_NE(unit, nullptr);
        // The unit's fields must point at components of this same instance and not at those of the
        // template or another object.
        EXPECT_EQ(unit->stats, root.GetComponent<UnitStats>());
        EXPECT_NE(unit->collider, nullptr);
        EXPECT_EQ(root.tag, Engine::Tags::Unit);
        auto* damageable = root.GetComponent<DamageableUnit>();
        ASSERT_NE(damageable, nullptr);
        EXPECT_EQ(damageable->type, traits.targetType);
        EXPECT_EQ(damageable->unit, unit);

        // The target type decides how a unit moves: air units use an AStarAgent with a PathMover
        // raised to the flight height, all others a MeshNavAgent.
        if (traits.targetType == TargetType::AirUnit) {
            ASSERT_NE(dynamic_cast<AStarAgent*>(unit->agent), nullptr);
            EXPECT_FLOAT_EQ(root.GetComponent<Engine::PathMover>()->baseOffset, UnitPrefabs::kFlightHeight);
        } else {
            EXPECT_NE(dynamic_cast<MeshNavAgent*>(unit->agent), nullptr);
        }
        auto* controller = root.GetComponent<UnitController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->ignoreAir, traits.ignoreAir);

        ASSERT_NE(unit->attackSkill, nullptr);
        // Applies to any kind whose attack turns out to be ranged. Whether a kind ought to be
        // ranged is settled in the switch below.
        if (auto* ranged = dynamic_cast<Skills::RangeAttackSkill*>(unit->attackSkill)) {
            EXPECT_NE(ranged->projectileConfig, nullptr);
            EXPECT_NE(ranged->launchPoint, nullptr);
        }
        switch (config->unitKind) {
            case UnitKind::Ghost: {
                // A Ghost has two projectiles, one for the splash and one for the normal shot, and
                // both must be set.
                auto* splash = dynamic_cast<RangeSpleshSkill*>(unit->attackSkill);
                ASSERT_NE(splash, nullptr);
                EXPECT_NE(splash->spleshProjectile, nullptr);
                EXPECT_NE(splash->normalProjectile, nullptr);
                break;
            }
            case UnitKind::AxeGirl: {
                auto* axe = dynamic_cast<Skills::AxeGirlAttack*>(unit->attackSkill);
                ASSERT_NE(axe, nullptr);
                EXPECT_EQ(axe->handEffects.size(), 7u);
                EXPECT_NE(axe->auraLvl2Effect, nullptr);
                EXPECT_NE(axe->auraLvl3Effect, nullptr);
                break;
            }
            case UnitKind::Angel:
                EXPECT_NE(dynamic_cast<Skills::RangeAttackSkill*>(unit->attackSkill), nullptr);
                // An Angel has healing in addition to its ranged attack, as a separate component
                // on the root.
                ASSERT_NE(root.GetComponent<Skills::HealSkill>(), nullptr);
                EXPECT_FALSE(root.GetComponent<Skills::HealSkill>()->effects.empty());
                break;
            case UnitKind::Ballista:
                EXPECT_NE(dynamic_cast<Skills::RangeAttackSkill*>(unit->attackSkill), nullptr);
                EXPECT_NE(ChildNamed(root, UnitPrefabs::kArrowView), nullptr);
                break;
            case UnitKind::Death:
                EXPECT_NE(dynamic_cast<Skills::MeleeAttackSkill*>(unit->attackSkill), nullptr);
                // Either skill will do, so the templates of this kind may differ in which one they
                // carry, as long as one is present.
                EXPECT_TRUE(root.GetComponent<Skills::InstantDeathSkill>() || root.GetComponent<Skills::CritSkill>());
                break;
            // Kinds without a case of their own must attack in melee. A new ranged kind therefore
            // needs its own case here.
            default: EXPECT_NE(dynamic_cast<Skills::MeleeAttackSkill*>(unit->attackSkill), nullptr);
        }

        auto* animation = root.GetComponent<UnitAnimationController>();
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(unit->animationController, animation);
        ASSERT_NE(animation->animator, nullptr);
        // Animator parameters are found by name, so a controller lacking one of these would show
        // up only at run time. The streamed name tells which is missing.
        for (const char* parameter : {"Attack", "Kill", "Speed", "AttackSpeed", "WalkAnimationSpeed"})
            EXPECT_TRUE(animation->animator->HasParameter(parameter)) << parameter;

        ASSERT_NE(unit->healthBarCanvas, nullptr);
        ASSERT_NE(unit->healthBarCanvas->progressBar, nullptr);
        EXPECT_EQ(unit->healthBarCanvas->progressBar->type, Engine::ImageType::Filled);
        ASSERT_NE(unit->healthBarCanvas->canvas, nullptr);
        // World space places the bar in the scene with the unit instead of flat on the screen.
        EXPECT_EQ(unit->healthBarCanvas->canvas->renderMode, Engine::RenderMode::WorldSpace);

        ASSERT_NE(unit->hitSound, nullptr);
        EXPECT_NE(unit->hitSound->clip(), nullptr);
        // The clip is assigned but must not start by itself, or each unit would sound its hit on
        // spawning.
        EXPECT_FALSE(unit->hitSound->playOnAwake());
        ASSERT_NE(unit->weaponSound, nullptr);
        EXPECT_NE(unit->weaponSound->clip(), nullptr);
        EXPECT_NE(unit->deathClip, nullptr);
        EXPECT_NE(unit->effectPoint, nullptr);
        EXPECT_NE(unit->weaponTransform, nullptr);
        EXPECT_NE(unit->shadow, nullptr);
        ASSERT_NE(unit->unitView, nullptr);
        ASSERT_NE(unit->unitView->GetComponent<Engine::SkinnedMeshRenderer>(), nullptr);
        EXPECT_NE(unit->unitView->GetComponent<Engine::SkinnedMeshRenderer>()->sharedMesh(), nullptr);
        EXPECT_NE(root.GetComponent<UnitShaderChanger>(), nullptr);
        EXPECT_NE(root.GetComponent<UnitOnClickManager>(), nullptr);
        EXPECT_NE(root.GetComponent<UnitTeamColor>(), nullptr);
        // Removed at once, so the next configuration is checked without the earlier units still
        // standing in the world.
        Engine::World::DestroyImmediate(&root);
    }
}

TEST_F(UnitPrefabsTest, RegisteringTwiceChangesNothing) {
    const auto before = Engine::PrefabRegistry::Names();
    // Opened after the first registration in SetUp, so it records only what the second call logs.
    Engine::LogCapture capture;
    RegisterBattlePrefabs();
    EXPECT_EQ(Engine::PrefabRegistry::Names(), before);
    EXPECT_TRUE(capture.Errors().empty());
}

// The vertical extent of a registered look.
std::pair<float, float> HeightRange(const std::string& mesh) {
    const Engine::ProceduralMesh* found = Engine::ProceduralMesh::Find(mesh);
    // An unregistered mesh gives a top of 0, so a missing upper level fails the height comparison
    // against a lower level that rises above 0.
    if (!found) return {0, 0};
    const Engine::MeshData data = found->Generate();
    // Starts with the bounds inverted so that the first vertex replaces both. A mesh without
    // vertices would come back as 1e9 and -1e9.
    float low = 1e9f, high = -1e9f;
    for (const Engine::Vector3& p : data.positions) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    return {low, high};
}

TEST_F(UnitPrefabsTest, AKnightDoesNotLookLikeAGryphonAndLevelsGrowGrander) {
    const auto* knight = Engine::ProceduralMesh::Find(UnitLooks::MeshName(UnitKind::Knight, 1));
    const auto* gryphon = Engine::ProceduralMesh::Find(UnitLooks::MeshName(UnitKind::Gryphon, 1));
    ASSERT_NE(knight, nullptr);
    ASSERT_NE(gryphon, nullptr);
    // Compares the generated vertex positions, so two kinds sharing one shape under different
    // names would fail.
    EXPECT_NE(knight->Generate().positions, gryphon->Generate().positions);

    // Each level of every kind stands taller, and carries no fewer parts, than the one below.
    struct KindLevels {
        UnitKind kind;
        int levels;
    };
    // Every kind listed has at least two levels, because the loop starts at 2 and compares each
    // level with the one below. A kind that gains a level needs its count raised here, or the new
    // level goes unchecked.
    for (KindLevels k : {KindLevels{UnitKind::Knight, 5}, KindLevels{UnitKind::Skeleton, 4}, KindLevels{UnitKind::Ghost, 3},
                         KindLevels{UnitKind::Death, 2}, KindLevels{UnitKind::Gryphon, 3}, KindLevels{UnitKind::Angel, 3},
                         KindLevels{UnitKind::AxeGirl, 3}, KindLevels{UnitKind::FallenSoul, 3}}) {
        for (int level = 2; level <= k.levels; ++level) {
            SCOPED_TRACE(UnitLooks::MeshName(k.kind, level));
            const std::string lower = UnitLooks::MeshName(k.kind, level - 1);
            const std::string upper = UnitLooks::MeshName(k.kind, level);
            // Compares only the tops, so a mesh that reaches lower without reaching higher does
            // not count as taller.
            EXPECT_GT(HeightRange(upper).second, HeightRange(lower).second);
            // Adds the parts of the body mesh and of the team-coloured mesh, so a part moved from
            // one to the other leaves the total unchanged.
            const auto parts = [](UnitKind kind, int l) {
                return Engine::ProceduralMesh::Find(UnitLooks::MeshName(kind, l))->parts().size() +
                       Engine::ProceduralMesh::Find(UnitLooks::TeamMeshName(kind, l))->parts().size();
            };
            // The comparison is strict: an upper level with the same number of parts as the lower
            // one fails.
            EXPECT_GT(parts(k.kind, level), parts(k.kind, level - 1));
        }
    }
}

TEST_F(UnitPrefabsTest, LookLevelOutsideOneToFiveIsRefused) {
    // The two values are the nearest ones outside the accepted range, which catches a bound that
    // is off by one.
    EXPECT_THROW(UnitLooks::Register(UnitKind::Knight, 0), std::invalid_argument);
    EXPECT_THROW(UnitLooks::Register(UnitKind::Knight, 6), std::invalid_argument);
}

// One parameter set for the attack timing test. The speed divides the clip length, so it must not
// be zero.
struct AttackCase {
    float attackSpeed;
};

class UnitPrefabsAttackTest : public UnitPrefabsTest, public ::testing::WithParamInterface<AttackCase> {};

// Drives one attack in small fixed steps, notes when the hit lands and when the attack ends, and
// compares both with the clip length divided by the attack speed. At speed 2 the clip takes half
// its base length and the hit falls at a quarter of it; at 0.5 the clip takes twice the base
// length and the hit falls at one full base length.
TEST_P(UnitPrefabsAttackTest, AttackClipHitsAndEndsAtTheRateOfAttackSpeed) {
    BaseUnitConfig config;
    config.SetAssetIdentity("Knight1", "KnightLevel1Config");
    config.FillDefaultStats();
    config.stats.push_back(Stat(GetParam().attackSpeed, Data::StatType::AttackSpeed));
    config.templatePrefab = "Unit/Knight1";

    GameObject& root = Make("Unit/Knight1");
    Unit& unit = *root.GetComponent<Unit>();
    unit.Init(config, Team::Team1);

    GameObject& targetObject = Engine::World::CreateGameObject("Target");
    auto& target = targetObject.AddComponent<Testing::FakeTarget>();
    int ended = 0;
    // Subscribed before the attack starts, so an end reported at any point is counted.
    unit.OnAttaked.Subscribe([&ended] { ++ended; });

    unit.Attack(target);
    const float dt = 0.01f;
    const float clip = UnitAnimatorControllers::kAttackClipLength / GetParam().attackSpeed;
    float hitAt = -1, endAt = -1;
    // Stops at the first end, or after 400 frames of 0.01 s, which is 4 simulated seconds. If the
    // attack never ends, endAt stays at -1 and the comparison below fails instead of the test
    // hanging.
    for (int frame = 1; frame <= 400 && endAt < 0; ++frame) {
        Step(1, dt);
        // Events are noticed only after the step in which they happen, so the recorded time is the
        // end of that frame.
        if (hitAt < 0 && !target.hits.empty()) hitAt = static_cast<float>(frame) * dt;
        if (endAt < 0 && ended > 0) endAt = static_cast<float>(frame) * dt;
    }
    // A second hit within the same attack fails here, and with no hit at all hitAt would mean
    // nothing.
    ASSERT_EQ(target.hits.size(), 1u);
    // The tolerance is two and a half frames, 0.025 s, to allow for times falling between steps
    // and for transitions that take a frame.
    EXPECT_NEAR(hitAt, 0.5f * clip, 2.5f * dt);
    EXPECT_NEAR(endAt, clip, 2.5f * dt);
    EXPECT_EQ(ended, 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, UnitPrefabsAttackTest, ::testing::Values(AttackCase{1.0f}, AttackCase{2.0f}, AttackCase{0.5f}));

// Initialises the same instance twice with different sides, as happens when a unit is reused, so a
// colour set only on the first Init would be caught.
TEST_F(UnitPrefabsTest, TeamColourFollowsTheSideAtEveryInit) {
    BaseUnitConfig config;
    config.SetAssetIdentity("Gryphon1", "GryphonLevel1Config");
    config.FillDefaultStats();
    config.stats.push_back(Stat(1.0f, Data::StatType::AttackSpeed));

    GameObject& root = Make("Unit/Gryphon1");
    Unit& unit = *root.GetComponent<Unit>();
    auto* body = unit.unitView->GetComponent<Engine::SkinnedMeshRenderer>();
    // The team-coloured parts are a child with a renderer of its own, separate from the body. That
    // is what lets the side's colour change without touching the body.
    auto* view = ChildNamed(root, UnitPrefabs::kTeamParts)->gameObject().GetComponent<Engine::SkinnedMeshRenderer>();
    ASSERT_NE(view, nullptr);
    auto* shadow = unit.shadow->GetComponent<Engine::MeshRenderer>();
    // Copied before the first Init, so the later comparison is with the colour the template gave
    // the shadow.
    const Engine::Color shadowColor = shadow->material().color();

    unit.Init(config, Team::Team2);
    EXPECT_EQ(view->material().color(), UnitTeamColor::kTeam2Color);
    unit.Init(config, Team::Team1);
    EXPECT_EQ(view->material().color(), UnitTeamColor::kTeam1Color);
    EXPECT_EQ(shadow->material().color(), shadowColor);
    EXPECT_EQ(body->material().color(), Engine::Color::white());  // the body keeps its own colours
    // Were both sides the same colour, the two checks above would hold even if Init never changed
    // anything.
    EXPECT_NE(UnitTeamColor::kTeam1Color, UnitTeamColor::kTeam2Color);
}

}  // namespace
}  // namespace Torvane::Content

namespace Torvane::Content {
namespace {

// Gives the world a main camera, turns the unit by 90 degrees and steps three frames. The unit
// must keep its rotation exactly, while the bar must have left it.
TEST_F(UnitPrefabsTest, OnlyTheHealthBarTurnsToTheCameraNotTheUnit) {
    GameObject& cameraObject = Engine::World::CreateGameObject("Main Camera");
    cameraObject.tag = std::string(Engine::Tags::MainCamera);
    cameraObject.transform().SetPosition({0, 20, -20});
    cameraObject.AddComponent<Engine::Camera>();

    GameObject& root = Make("Unit/Knight1");
    const Engine::Quaternion facing = Engine::Quaternion::Euler(0, 90, 0);
    root.transform().SetRotation(facing);
    Step(3);
    EXPECT_EQ(root.transform().rotation(), facing);
    Engine::Transform* bar = ChildNamed(root, UnitPrefabs::kHealthBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->gameObject().GetComponent<UnitHealthBar>(), nullptr);
    // A bar with no rotation of its own that merely followed its parent would still equal the
    // unit's facing and fail here.
    EXPECT_NE(bar->rotation(), facing);
}

// Follows one instance through two lives: idle after Init, the death state after Kill, switched
// off, then woken, initialised for the other side and idle again.
TEST_F(UnitPrefabsTest, DeathPlaysTheDeathStateAndTheNextLifeStartsIdle) {
    BaseUnitConfig config;
    config.SetAssetIdentity("Skeleton1", "SkeletonLvl1Config");
    config.FillDefaultStats();
    config.stats.push_back(Stat(1.0f, Data::StatType::AttackSpeed));

    GameObject& root = Make("Unit/Skeleton1");
    Unit& unit = *root.GetComponent<Unit>();
    auto& animator = *root.GetComponent<Engine::Animator>();
    unit.Init(config, Team::Team1);
    Step(2);
    EXPECT_TRUE(animator.IsInState("Idle"));
    // The expected value is 0.3 * 3.0 + 1.0 = 1.9, written out as a sum so the terms stay visible.
    EXPECT_FLOAT_EQ(animator.GetFloat("WalkAnimationSpeed"), 0.3f * 3.0f + 1.0f);

    unit.Kill(false);
    Step(2);
    EXPECT_TRUE(animator.IsInState("Death"));

    // Back from the pool: deactivated and woken again, it starts from the default state.
    Step(200, 0.02f);
    // The 200 steps of 0.02 s add up to 4 simulated seconds, by which time the dead unit must have
    // deactivated its own object.
    EXPECT_FALSE(root.activeSelf());
    // Woken before Init, so the unit is initialised on an active object, as in its first life.
    root.SetActive(true);
    unit.Init(config, Team::Team2);
    Step(2);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

}  // namespace
}  // namespace Torvane::Content
