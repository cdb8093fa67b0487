/*
 * Checks unit kinds that differ from an ordinary unit in how they attack, die or start. The
 * fixture registers their prefabs under names, and a test pairs a class with such a name in
 * ConfigOf, spawns the unit and drives it directly. The rig skills count their executions and deal
 * the damage a test sets. How a unit left is read from the deaths list, the pool count and the
 * objects left in the world.
 */
#include <gtest/gtest.h>

#include "core/pool.h"
#include "data/destroy_effects_config.h"
#include "data/effect_config.h"
#include "units/aliance_destroy_effect.h"
#include "units/visual_effect.h"
#include "units/ballista_lvl1.h"
#include "units/death_level1.h"
#include "units/death_level2.h"
#include "units/fallen_soul1.h"
#include "units/fallen_soul2.h"
#include "units/fallen_soul3.h"
#include "units/test_unit.h"
#include "units/unit_fixture.h"

using namespace Torvane;
using Data::StatType;

namespace {

// Overrides nothing, so it serves as the ordinary unit that the special kinds attack.
class Footman final : public Unit {};

class SoulEffect : public VisualEffect {
public:
    void OnEnd() override {}
};
class SoulEffectConfig : public EffectConfigOf<SoulEffect> {};

class SpecialUnitKindsTest : public Testing::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        RegisterUnitPrefab<Footman>();
        Engine::PrefabRegistry::Register(Engine::Prefab("Kinds/Death1", [](Engine::GameObject& root) {
            // BuildUnit has to come first, since GetComponent finds the reaper only once it is on
            // the root. The second skill is a separate RigSkill on the same object, so its runs
            // are counted apart from those of the main one.
            BuildUnit<DeathLevel1>(root, {});
            root.GetComponent<DeathLevel1>()->instantDeathSkill = &root.AddComponent<Testing::RigSkill>();
        }));
        // Leaves instantDeathSkill unwired, which is the case that Init has to refuse.
        Engine::PrefabRegistry::Register(Engine::Prefab("Kinds/Death2Bare", [](Engine::GameObject& root) {
            BuildUnit<DeathLevel2>(root, {});
        }));
        // Captures the fixture because the ballista is wired to the fixture's own effects config,
        // so the prefab may be built only while the fixture lives.
        Engine::PrefabRegistry::Register(Engine::Prefab("Kinds/Ballista", [this](Engine::GameObject& root) {
            BuildUnit<Units::BallistaLvl1>(root, {});
            auto* ballista = root.GetComponent<Units::BallistaLvl1>();
            ballista->arrowView = &Child(root, "Bolt", {0, 1, 0});
            ballista->destroyEffects = &destroyEffects;
        }));
        Engine::PrefabRegistry::Register(Engine::Prefab("Kinds/Rubble", [](Engine::GameObject& root) {
            root.AddComponent<AlianceDestroyEffect>();
        }));
        Engine::PrefabRegistry::Register(Engine::Prefab("Kinds/Soul", [this](Engine::GameObject& root) {
            BuildUnit<Units::FallenSoul2>(root, {});
            auto* soul = root.GetComponent<Units::FallenSoul2>();
            // The particles are a child of the soul, while the death effect is a separate object
            // made from its config. That lets a test check the two independently.
            soul->blast.particles = &Child(root, "Particles", {0, 0, 0});
            soul->blast.deathEffectConfig = &soulEffect;
        }));
        Engine::PrefabRegistry::Register(Engine::Prefab("Kinds/SoulEffect", [](Engine::GameObject& root) {
            root.AddComponent<SoulEffect>();
        }));
        Engine::PrefabRegistry::Register(Engine::Prefab("Kinds/TestUnit", [](Engine::GameObject& root) {
            BuildUnit<TestUnit>(root, {});
        }));
        // Only the first name is registered in this SetUp, so the rubble test passes only if this
        // ballista picks the first entry.
        destroyEffects.destroyEffects = {"Kinds/Rubble", "Kinds/Other"};
        soulEffect.baseTemplate = "Kinds/SoulEffect";
        soulEffect.duration = 2;
    }

    DestroyEffectsConfig destroyEffects;
    SoulEffectConfig soulEffect;
    ConfigOf<Footman> footman{BasicStats()};
};

}  // namespace

TEST_F(SpecialUnitKindsTest, AReaperRunsItsSecondSkillOncePerAttackNotWhileCoolingDown) {
    ConfigOf<DeathLevel1> config{BasicStats(), "Kinds/Death1"};
    DeathLevel1& reaper = Spawn(config);
    auto& second = *static_cast<Testing::RigSkill*>(reaper.instantDeathSkill);
    // One init shows that the reaper's own Init also initialises the second skill, exactly once.
    EXPECT_EQ(second.inits, 1);
    IDamageable& first = Target(footman);
    // A second target makes the refused attack visible: had it been accepted, Target() would
    // return this one.
    IDamageable& other = Target(footman, {4, 0, 0});
    reaper.Attack(first);
    EXPECT_EQ(second.Executions(), 1);
    EXPECT_EQ(second.targets.back(), &first);
    EXPECT_EQ(SkillOf(reaper).Executions(), 1);
    reaper.Attack(other);  // cooling down: nothing, and the target stays
    EXPECT_EQ(second.Executions(), 1);
    EXPECT_EQ(reaper.Target(), &first);
}

// The exception comes out of Create, so a reaper without its second skill is refused before it can
// ever attack.
TEST_F(SpecialUnitKindsTest, AReaperWithoutASecondSkillFailsInit) {
    ConfigOf<DeathLevel2> config{BasicStats(), "Kinds/Death2Bare"};
    EXPECT_THROW(config.Create(Team::Team1), std::invalid_argument);
}

TEST_F(SpecialUnitKindsTest, TheBallistasBoltLeavesAtTheShotAndComesBackAtTheEnd) {
    ConfigOf<Units::BallistaLvl1> config{BasicStats(), "Kinds/Ballista"};
    Units::BallistaLvl1& ballista = Spawn(config);
    IDamageable& enemy = Target(footman);
    bool shownAtShot = true;
    // No damage, so the enemy survives the shot and no death mixes into the sequence.
    SkillOf(ballista).damage = 0;
    ballista.OnAttaked.Subscribe(Engine::Delegate<void()>([&] { shownAtShot = ballista.arrowView->activeSelf(); }));
    ballista.PerformAttack(enemy);
    // The bolt stays hidden from the shot until OnAttackEnd, which the test calls itself in place
    // of an animation.
    EXPECT_FALSE(ballista.arrowView->activeSelf());
    ballista.OnAttackEnd();
    EXPECT_TRUE(ballista.arrowView->activeSelf());
    EXPECT_TRUE(shownAtShot);
}

TEST_F(SpecialUnitKindsTest, AKilledBallistaPaysLeavesAtOnceAndLeavesRubble) {
    ConfigOf<Units::BallistaLvl1> config{BasicStats(), "Kinds/Ballista"};
    Units::BallistaLvl1& ballista = Spawn(config, Team::Team2);
    ballista.transform().SetPosition({7, 0, 2});
    // No frame is stepped after this, so paying, deactivating, returning to the pool, announcing
    // the death and leaving the rubble must all be done when Kill returns.
    ballista.Kill(false);
    EXPECT_TRUE(ballista.IsGivingMoney());
    EXPECT_FALSE(ballista.gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<Units::BallistaLvl1>(), 1u);
    EXPECT_EQ(deaths.size(), 1u);
    auto rubble = Engine::World::FindObjectsOfType<AlianceDestroyEffect>();
    ASSERT_EQ(rubble.size(), 1u);
    // The ballista was moved after its spawn, so these coordinates show that the rubble takes the
    // place of death and not the place of spawning.
    EXPECT_FLOAT_EQ(rubble[0]->transform().position().x, 7);
    EXPECT_FLOAT_EQ(rubble[0]->transform().position().z, 2);
}

TEST_F(SpecialUnitKindsTest, ABallistaWithoutDestroyEffectsSaysSo) {
    ConfigOf<Units::BallistaLvl1> config{BasicStats(), "Kinds/Ballista"};
    Units::BallistaLvl1& ballista = Spawn(config);
    // Cleared after the spawn, so the lack shows up at death. Kill reports the field by name and
    // still finishes: the unit ends up dead.
    ballista.destroyEffects = nullptr;
    Engine::LogCapture capture;
    ballista.Kill();
    EXPECT_TRUE(capture.HasError("destroyEffects"));
    EXPECT_FALSE(ballista.Alive());
}

TEST_F(SpecialUnitKindsTest, AFallenSoulHitsOnceShowsItsEffectAtTheTargetAndIsGoneWithoutBounty) {
    ConfigOf<Units::FallenSoul2> config{BasicStats(), "Kinds/Soul"};
    Units::FallenSoul2& soul = Spawn(config, Team::Team2);
    EXPECT_TRUE(soul.blast.particles->activeSelf());
    SkillOf(soul).damage = 30;
    Footman& target = Spawn(footman, Team::Team1);
    target.transform().SetPosition({4, 0, 1});
    // A single attack does everything at once: a hit of 30 leaves the target 70, and the soul
    // dies, is deactivated and goes to the pool without a step in between.
    soul.Attack(*target.DamageBehaviour());
    EXPECT_FLOAT_EQ(target.DamageBehaviour()->HP(), 70);
    EXPECT_EQ(SkillOf(soul).Executions(), 1);
    EXPECT_FALSE(soul.Alive());
    EXPECT_FALSE(soul.IsGivingMoney());
    EXPECT_FALSE(soul.gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<Units::FallenSoul2>(), 1u);
    EXPECT_EQ(deaths.size(), 1u);
    auto effects = Engine::World::FindObjectsOfType<SoulEffect>();
    ASSERT_EQ(effects.size(), 1u);
    // The target stands away from the soul, so this tells an effect placed at the target from one
    // placed where the soul was.
    EXPECT_FLOAT_EQ(effects[0]->transform().position().x, 4);
    EXPECT_FLOAT_EQ(effects[0]->transform().position().z, 1);
}

TEST_F(SpecialUnitKindsTest, AKilledFallenSoulPaysNothingAndShowsNoEffect) {
    ConfigOf<Units::FallenSoul2> config{BasicStats(), "Kinds/Soul"};
    Units::FallenSoul2& soul = Spawn(config, Team::Team2);
    // Death by damage, not by its own attack, so the blast never starts: the particles are
    // switched off and no effect object is made.
    DamageOf(soul).TakeDamage(500);
    EXPECT_FALSE(soul.Alive());
    EXPECT_FALSE(soul.IsGivingMoney());
    EXPECT_FALSE(soul.blast.particles->activeSelf());
    EXPECT_TRUE(Engine::World::FindObjectsOfType<SoulEffect>().empty());
    // Time for the dead soul to reach the pool. The address check below proves that the next spawn
    // reuses it, without which the checks on the restored state would say nothing about reuse.
    Step(200);
    Units::FallenSoul2& again = Spawn(config, Team::Team2);
    ASSERT_EQ(&again, &soul);
    EXPECT_TRUE(again.blast.particles->activeSelf());
    EXPECT_FALSE(again.blast.IsAttacking());
    EXPECT_FLOAT_EQ(again.destroyDelay, 3);
}

TEST_F(SpecialUnitKindsTest, ATestUnitWalksToTheOriginBeforeItsFirstFrame) {
    ConfigOf<TestUnit> config{BasicStats(), "Kinds/TestUnit"};
    TestUnit& unit = Spawn(config);
    // Spawning alone gives the agent no destination; it gets exactly one during the first step, so
    // the order does not come from Init.
    EXPECT_TRUE(AgentOf(unit).destinations.empty());
    Step(1);
    ASSERT_EQ(AgentOf(unit).destinations.size(), 1u);
    EXPECT_FLOAT_EQ(AgentOf(unit).destinations[0].x, 0);
}
