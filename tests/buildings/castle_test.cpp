/*
 * Tests a castle in a small battle: how it sets itself up for its side, finds and shoots enemies,
 * falls, and drives the user's income. Each test builds a castle from a template made in SetUp,
 * spawns raiders around it and runs frames, then reads health, targets and recorded events.
 * Warleader values must be changed before MakeCastle, because Init is given them there. Frames
 * last 1/60 s unless a test passes another length. Reloading follows real time, while the income
 * countdown follows scaled time and stops in a pause.
 */
#include "buildings/castle.h"

#include <gtest/gtest.h>

#include "buildings/building_fixture.h"
#include "buildings/building_stats.h"
#include "core/events_bus/events/castle_build_event.h"
#include "core/events_bus/events/castle_destroyed_event.h"
#include "data/base_castle_config.h"
#include "data/projectile_config.h"
#include "engine/physics/box_collider.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "units/projectile.h"
#include "buildings/unit_manager.h"

namespace Torvane {
namespace {

using Engine::Vector3;
using CastleFallEvent = Core::EventsBus::Events::CastleDestroyedEvent;

class CastleShot final : public Projectiles::Projectile {};
class CastleShotConfig final : public ProjectileConfigOf<CastleShot, SetUp::Always> {};

/// A battle with castles: the building fixture's state, audio and units, a castle template
/// with a solid collider, a launch point, a shadow and a renderer, and a projectile asset.
class CastleTest : public Testing::BuildingFixture {
protected:
    static constexpr const char* kCastlePrefab = "CastleTest/Castle";
    static constexpr const char* kShotPrefab = "CastleTest/Shot";
    static constexpr Vector3 kShadowLocal{1.0f, 0.0f, 2.0f};

    // An otherwise empty unit; ground and air raiders share it and differ in the target type of
    // their prefab.
    class Raider final : public Unit {};

    void SetUp() override {
        BuildingFixture::SetUp();
        RegisterUnitPrefab<Raider>({}, "CastleTest/Raider");
        RegisterUnitPrefab<Raider>({.type = TargetType::AirUnit}, "CastleTest/Flyer");
        Engine::PrefabRegistry::Register(Engine::Prefab(kShotPrefab, [](Engine::GameObject& root) {
            root.AddComponent<CastleShot>();
        }));
        // The builder keeps a pointer to the fixture and hands out the address of its shotConfig,
        // so this template may only be created while the fixture that registered it is alive.
        Engine::PrefabRegistry::Register(Engine::Prefab(kCastlePrefab, [this](Engine::GameObject& root) {
            auto& col = root.AddComponent<Engine::BoxCollider>();
            col.SetSize({4, 4, 4});
            root.AddComponent<Engine::MeshFilter>("Box");
            auto& renderer = root.AddComponent<Engine::MeshRenderer>();
            auto& stats = root.AddComponent<BuildingStats>();
            auto& castle = root.AddComponent<Castle>();
            castle.stats = &stats;
            castle.collider = &col;
            castle.projectileConfig = &shotConfig;
            castle.launchPoint = &Child(root, "LaunchPoint", {0, 0, 0}).transform();
            castle.meshRenderers = {&renderer};
            castle.shadowObject = &Child(root, "Shadow", kShadowLocal);
        }));
        shotConfig.SetAssetIdentity("CastleShot", "ArrowProjectileConfig");
        shotConfig.templatePrefab = kShotPrefab;
        shotConfig.speed = 60.0f;
        shotConfig.hitDistance = 0.3f;
        shotConfig.destroyDelay = 0.5f;
        castleConfig.SetAssetIdentity("KingdomCastle", "CastleConfig");
        castleConfig.templatePrefab = kCastlePrefab;
        castleConfig.material = "KingdomCastleMaterial";

        // The tests count on these numbers: a hit of 25 takes a raider from 100 to 75, the range
        // is 10 units, the reload lasts 2 s and income comes after 5 s.
        warleader.MoneyGainSpeed = 5;
        warleader.CastleDamage = 25;
        warleader.CastleAttackDistance = 10;
        warleader.CastleAttackSpeed = 2.0f;
        warleader.CastleHP = 500;

        auto& bus = Core::EventsBus::EventBusController::I().Bus();
        bus.Subscribe<BuildingEarnMoneyEvent>(
            Engine::Delegate<void(const BuildingEarnMoneyEvent&)>([this](const BuildingEarnMoneyEvent&) { ++ticks; }));
        bus.Subscribe<CastleFallEvent>(Engine::Delegate<void(const CastleFallEvent&)>(
            [this](const CastleFallEvent& e) { fallen.push_back(e.Castle); }));
    }

    /// A castle of `team` made from the template, placed, put on its layer and initialised.
    Castle& MakeCastle(Torvane::Team team = Torvane::Team::Team1, Vector3 position = {}) {
        Engine::GameObject* root = castleConfig.Create();
        if (!root) throw std::logic_error("CastleTest: the template made no castle");
        root->transform().SetPosition(position);
        // Init is not told the side, so it has to come from the layer, which must therefore be set
        // before Init is called.
        root->SetLayer(static_cast<int>(team));
        Castle& castle = *root->GetComponent<Castle>();
        castle.Init(castleConfig, warleader);
        return castle;
    }

    Raider& Enemy(Vector3 position, Torvane::Team team = Torvane::Team::Team2) {
        Raider& raider = Spawn(raiderConfig, team);
        raider.transform().SetPosition(position);
        return raider;
    }

    static float Hp(Unit& unit) { return DamageOf(unit).HP(); }

    /// Runs frames until the castle holds a target and has fired (at most two seconds).
    void UntilShot(Castle& castle) {
        // ReadyToAttack turns false when a shot is fired, so the loop ends in the frame of the
        // shot, while the reload is still at its start and the projectile is in flight. 120 frames
        // are the two seconds allowed.
        for (int i = 0; i < 120 && castle.ReadyToAttack(); ++i) Step(1);
        // A fatal assertion leaves this helper but not the test that called it.
        ASSERT_FALSE(castle.ReadyToAttack()) << "the castle never fired";
    }

    CastleShotConfig shotConfig;
    CastleConfig castleConfig;
    Warleaders::WarleaderStats warleader;
    ConfigOf<Raider> raiderConfig{BasicStats(), "CastleTest/Raider"};
    ConfigOf<Raider> flyerConfig{BasicStats(), "CastleTest/Flyer"};
    int ticks = 0;
    std::vector<Castle*> fallen;
};

TEST_F(CastleTest, ABuiltCastleIsATargetOfTheOtherSide) {
    auto& registry = Engine::World::CreateGameObject("UnitManager").AddComponent<UnitManager>();
    Castle& castle = MakeCastle(Team::Team1, {-40, 0, 0});
    // MakeCastle does not announce the castle, so the test publishes the event that enters it in
    // the registry, which must already exist.
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::CastleBuildEvent(castle));
    EXPECT_EQ(registry.WestBuildingsCount(), 1);
    // The query point is 5 units from the castle, within the radius of 20. As with buildings, the
    // team passed is the side that searches, so the castle's own side gets nothing.
    EXPECT_EQ(registry.GetClossestBuilding({-35, 0, 0}, 20.0f, Team::Team2), &castle);
    EXPECT_EQ(registry.GetClossestBuilding({-35, 0, 0}, 20.0f, Team::Team1), nullptr);
}

TEST_F(CastleTest, InitTakesHitPointsSideAndLookFromTheWarleader) {
    Castle& castle = MakeCastle();
    EXPECT_EQ(castle.stats->Hp(), 500);
    EXPECT_EQ(castle.stats->MaxHp(), 500);
    EXPECT_EQ(castle.MaxHp(), 500.0f);
    EXPECT_EQ(castle.Team(), Team::Team1);
    EXPECT_EQ(castle.Type(), TargetType::Castle);
    EXPECT_EQ(castle.Affectable(), nullptr);
    EXPECT_EQ(&castle.ViewTransform(), &castle.transform());
    EXPECT_TRUE(castle.Alive());
    // The enemy mask is the layer of the other side: Team2 for the user's castle and Team1 for the
    // computer's.
    EXPECT_EQ(castle.EnemyLayer().value, Engine::LayerMask::GetMask("Team2").value);
    EXPECT_EQ(castle.meshRenderers[0]->material().name, "KingdomCastleMaterial");
    EXPECT_EQ(castle.Config(), &castleConfig);
    // The user's castle keeps its orientation and its shadow.
    EXPECT_NEAR(castle.transform().eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_EQ(castle.shadowObject->transform().localPosition(), kShadowLocal);
}

TEST_F(CastleTest, TheComputersCastleFacesWestAndMirrorsItsShadow) {
    Castle& castle = MakeCastle(Team::Team2, {40, 0, 0});
    EXPECT_EQ(castle.Team(), Team::Team2);
    EXPECT_EQ(castle.EnemyLayer().value, Engine::LayerMask::GetMask("Team1").value);
    EXPECT_NEAR(castle.transform().eulerAngles().y, 180.0f, 1e-3f);
    // The local offset (1, 0, 2) becomes (-1, 0, -2). Turned by 180 degrees along with the castle,
    // it points to (1, 0, 2) in the world again, so the shadow falls the same way for both sides.
    const Vector3 shadow = castle.shadowObject->transform().localPosition();
    EXPECT_FLOAT_EQ(shadow.x, -kShadowLocal.x);
    EXPECT_FLOAT_EQ(shadow.y, kShadowLocal.y);
    EXPECT_FLOAT_EQ(shadow.z, -kShadowLocal.z);
}

struct RangeCase {
    float distance;
    bool shot;
};

class CastleRangeTest : public CastleTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(CastleRangeTest, ShootsWithinItsRangeAndDropsATargetBeyondIt) {
    const RangeCase c = GetParam();
    Castle& castle = MakeCastle();
    Raider& raider = Enemy({c.distance, 0, 0});
    // One second is enough for finding the target and for the flight, but shorter than the 2 s
    // reload, so one hit at most can land: 100 - 25 = 75.
    Step(60);
    EXPECT_EQ(!castle.ReadyToAttack(), c.shot);
    EXPECT_EQ(Hp(raider), c.shot ? 75.0f : 100.0f);
    if (!c.shot) {
        EXPECT_EQ(castle.CurrentTarget(), nullptr);
    }
}

// The limit of 10 is included. The two distances just beyond it must bring neither a shot nor a
// held target.
INSTANTIATE_TEST_SUITE_P(Distances, CastleRangeTest,
                         ::testing::Values(RangeCase{6.0f, true}, RangeCase{10.0f, true}, RangeCase{10.05f, false},
                                           RangeCase{10.4f, false}));

TEST_F(CastleTest, PicksTheNearestEnemyAndIgnoresItsOwnSide) {
    Castle& castle = MakeCastle();
    // This unit of the castle's own side is the closest of the three, so distance alone would
    // choose it.
    Enemy({2, 0, 0}, Team::Team1);
    // The farther raider is spawned first, so picking the first one found would not pass.
    Raider& far = Enemy({8, 0, 0});
    Raider& near = Enemy({5, 0, 0});
    UntilShot(castle);
    EXPECT_EQ(castle.CurrentTarget(), &DamageOf(near));
    Step(60);
    EXPECT_EQ(Hp(near), 75.0f);
    EXPECT_EQ(Hp(far), 100.0f);
}

TEST_F(CastleTest, ShootsAirUnitsToo) {
    MakeCastle();
    Raider& flyer = Spawn(flyerConfig, Team::Team2);
    flyer.transform().SetPosition({4, 0, 0});
    Step(60);
    EXPECT_EQ(Hp(flyer), 75.0f);
}

TEST_F(CastleTest, TheShotPlaysItsSoundAndSticksInTheTarget) {
    Castle& castle = MakeCastle();
    Raider& raider = Enemy({5, 0, 0});
    UntilShot(castle);
    EXPECT_EQ(castle.ShotsInFlight(), 1u);
    // Nothing is heard at launch. The sound plays by the time the shot has landed.
    EXPECT_FALSE(Playing(AudioName::CastleShoot));
    // The shot needs about 5 / 60 = 0.08 s to arrive. After 30 frames, or 0.5 s, it has hit but
    // its destroyDelay of 0.5 s is not yet over, so it can still be found attached to the raider.
    Step(30);
    EXPECT_EQ(castle.ShotsInFlight(), 0u);
    EXPECT_TRUE(Playing(AudioName::CastleShoot));
    auto shots = Engine::World::FindObjectsOfType<CastleShot>();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->transform().parent(), &raider.transform());
}

TEST_F(CastleTest, AShotInFlightHitsItsTargetAfterTheTargetLeavesTheRange) {
    // At speed 10 the 9 units take about 0.9 s, which leaves time to move the target while the
    // shot is under way.
    shotConfig.speed = 10.0f;
    Castle& castle = MakeCastle();
    Raider& raider = Enemy({9, 0, 0});
    UntilShot(castle);
    raider.transform().SetPosition({12, 0, 0});
    Step(1);
    // At 12 units the raider is out of range and is dropped within a frame, yet the shot keeps its
    // own target and still hits. No second shot follows, so health stays at 75.
    EXPECT_EQ(castle.CurrentTarget(), nullptr);
    Step(120);
    EXPECT_EQ(Hp(raider), 75.0f);
}

TEST_F(CastleTest, ADeadTargetIsDroppedAndTheNextOneTaken) {
    Castle& castle = MakeCastle();
    Raider& first = Enemy({3, 0, 0});
    Raider& second = Enemy({6, 0, 0});
    UntilShot(castle);
    ASSERT_EQ(castle.CurrentTarget(), &DamageOf(first));
    first.Kill(false);
    // 20 frames are a third of a second, much less than the reload, so a new target is taken
    // without waiting for it.
    Step(20);
    EXPECT_EQ(castle.CurrentTarget(), &DamageOf(second));
}

struct ReloadCase {
    float timeScale;
};

class CastleReloadTest : public CastleTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(CastleReloadTest, TheReloadRunsOnRealTimeWhateverTheTimeScale) {
    Castle& castle = MakeCastle();
    Enemy({5, 0, 0});
    UntilShot(castle);
    castle.Freeze();  // so that the reload's end is not at once a new shot
    Engine::Time::SetTimeScale(GetParam().timeScale);
    Step(114);  // 1.9 s of real time
    EXPECT_FALSE(castle.ReadyToAttack());
    // The total is 122 frames, about 2.03 s, just past the 2 s reload. The same frame counts must
    // hold with time stopped, slowed and sped up.
    Step(8);
    EXPECT_TRUE(castle.ReadyToAttack());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, CastleReloadTest,
                         ::testing::Values(ReloadCase{0.0f}, ReloadCase{0.5f}, ReloadCase{1.0f}, ReloadCase{4.0f}));

TEST_F(CastleTest, AReloadStartedBeforeAPauseCompletesDuringIt) {
    Castle& castle = MakeCastle();
    Raider& raider = Enemy({5, 0, 0});
    UntilShot(castle);
    Step(30);
    ASSERT_EQ(Hp(raider), 75.0f);
    // Starting the match in its paused state pauses the castle as well.
    StartMatch(true);
    EXPECT_TRUE(castle.Paused());
    // With the 30 frames before, 150 frames or 2.5 s have passed since the shot, so the 2 s reload
    // has run out within the pause.
    Step(120);
    EXPECT_TRUE(castle.ReadyToAttack());
    // Paused, it holds its fire.
    EXPECT_EQ(Hp(raider), 75.0f);
}

TEST_F(CastleTest, APausedCastleNeitherSearchesNorShoots) {
    Castle& castle = MakeCastle();
    castle.Pause();
    Raider& raider = Enemy({5, 0, 0});
    Step(120);
    // No target is found, unlike with a frozen castle, which still searches but does not fire.
    EXPECT_EQ(castle.CurrentTarget(), nullptr);
    EXPECT_TRUE(castle.ReadyToAttack());
    EXPECT_EQ(Hp(raider), 100.0f);
    castle.UnPause();
    Step(60);
    EXPECT_EQ(Hp(raider), 75.0f);
}

TEST_F(CastleTest, AFrozenCastleKeepsItsTargetAndShootsAtOnceWhenUnfrozen) {
    Castle& castle = MakeCastle();
    Raider& raider = Enemy({5, 0, 0});
    castle.Freeze();
    Step(60);
    EXPECT_EQ(castle.CurrentTarget(), &DamageOf(raider));
    EXPECT_TRUE(castle.ReadyToAttack());
    // Once a target is held the search is over; the freeze stops the shot alone, and so one frame
    // after Unfreeze is enough to fire.
    EXPECT_FALSE(castle.Searching());
    EXPECT_EQ(Hp(raider), 100.0f);
    castle.Unfreeze();
    Step(1);
    EXPECT_FALSE(castle.ReadyToAttack());
}

// The cut is made for each hit, so fractions do not add up: 500 - 2 = 498 for 2.9, and 0.5 then
// takes nothing.
TEST_F(CastleTest, DamageIsCutToWholePoints) {
    Castle& castle = MakeCastle();
    castle.TakeDamage(2.9f);
    EXPECT_EQ(castle.HP(), 498.0f);
    castle.TakeDamage(0.5f);
    EXPECT_EQ(castle.HP(), 498.0f);
    EXPECT_TRUE(fallen.empty());
}

TEST_F(CastleTest, TwoLethalHitsInOneFramePublishTheFallOnce) {
    Castle& castle = MakeCastle();
    castle.TakeDamage(500.0f);
    castle.TakeDamage(500.0f);
    EXPECT_EQ(fallen, std::vector<Castle*>{&castle});
    EXPECT_FALSE(castle.Alive());
    // The hit on the fallen castle is ignored.
    EXPECT_EQ(castle.HP(), 0.0f);
}

// The castle goes down at one unit per second: -1.5 after 90 frames. After 270 frames, 4.5 s, it
// rests at -3 and its object stays active, whereas a building is removed when it has sunk.
TEST_F(CastleTest, TheFallenCastleSinksForThreeSecondsAndStays) {
    Castle& castle = MakeCastle(Team::Team1, {0, 0, 0});
    Engine::Ref<Castle> ref(&castle);
    castle.TakeDamage(600.0f);
    EXPECT_FALSE(castle.collider->enabled());
    Step(90);
    EXPECT_NEAR(castle.transform().position().y, -1.5f, 0.05f);
    Step(180);
    ASSERT_TRUE(ref.IsAlive());
    EXPECT_NEAR(castle.transform().position().y, -3.0f, 0.05f);
    EXPECT_TRUE(castle.gameObject().activeSelf());
}

TEST_F(CastleTest, AFallenCastleStopsDefending) {
    Castle& castle = MakeCastle();
    castle.TakeDamage(600.0f);
    Raider& raider = Enemy({5, 0, 0});
    Step(60);
    EXPECT_EQ(Hp(raider), 100.0f);
    // The raider arrives after the fall, and the castle is not even looking for targets.
    EXPECT_FALSE(castle.Searching());
}

// The number of frames is period / dt, for instance 3 / 0.25 = 12. Steps of 0.25 and 0.5 are exact
// in binary, so their sum meets the period in that very frame without rounding.
struct IncomeCase {
    int period;  // seconds
    float dt;
    int framesToFirstTick;
};

class CastleIncomeTest : public CastleTest, public ::testing::WithParamInterface<IncomeCase> {};

TEST_P(CastleIncomeTest, TheUsersCastleTicksEveryPeriod) {
    const IncomeCase c = GetParam();
    warleader.MoneyGainSpeed = c.period;
    MakeCastle();
    // One frame short of the period there is no tick, the next frame brings the first, and two
    // more periods bring the total to 3, so no time is lost between ticks.
    Step(c.framesToFirstTick - 1, c.dt);
    EXPECT_EQ(ticks, 0);
    Step(1, c.dt);
    EXPECT_EQ(ticks, 1);
    Step(2 * c.framesToFirstTick, c.dt);
    EXPECT_EQ(ticks, 3);
}

INSTANTIATE_TEST_SUITE_P(Periods, CastleIncomeTest,
                         ::testing::Values(IncomeCase{1, 0.25f, 4}, IncomeCase{3, 0.25f, 12}, IncomeCase{5, 0.5f, 10},
                                           IncomeCase{2, 0.5f, 4}));

TEST_F(CastleTest, TheComputersCastlePaysNoIncome) {
    MakeCastle(Team::Team2, {40, 0, 0});
    // These 20 s would hold four periods of 5 s if the castle paid.
    Step(40, 0.5f);
    EXPECT_EQ(ticks, 0);
}

TEST_F(CastleTest, IncomeTicksGoOnAfterTheUsersCastleFell) {
    warleader.MoneyGainSpeed = 1;
    Castle& castle = MakeCastle();
    castle.TakeDamage(1000.0f);
    // 12 frames of 0.25 s are three periods of 1 s, all of them after the fall.
    Step(12, 0.25f);
    EXPECT_EQ(ticks, 3);
}

TEST_F(CastleTest, PauseAndAStoppedClockHoldTheIncomeCountdown) {
    warleader.MoneyGainSpeed = 1;
    Castle& castle = MakeCastle();
    // Half of the 1 s period is used up here. Neither the 5 s of pause nor the 5 s at time scale 0
    // add to it, and the two last frames of 0.25 s complete it.
    Step(2, 0.25f);
    castle.Pause();
    Step(20, 0.25f);
    EXPECT_EQ(ticks, 0);
    castle.UnPause();
    Engine::Time::SetTimeScale(0.0f);
    Step(20, 0.25f);
    EXPECT_EQ(ticks, 0);
    Engine::Time::SetTimeScale(1.0f);
    Step(1, 0.25f);
    EXPECT_EQ(ticks, 0);
    Step(1, 0.25f);
    EXPECT_EQ(ticks, 1);
}

TEST_F(CastleTest, ANonPositiveIncomePeriodIsLoggedAndPaysNothing) {
    warleader.MoneyGainSpeed = 0;
    // The capture must begin before the castle is made in order to catch an error logged while it
    // is set up.
    Engine::LogCapture log;
    MakeCastle();
    Step(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log.HasError("MoneyGainSpeed"));
}

TEST_F(CastleTest, ANegativeAttackIntervalReloadsAtOnce) {
    warleader.CastleAttackSpeed = -1.0f;
    Castle& castle = MakeCastle();
    Enemy({5, 0, 0});
    UntilShot(castle);
    // The freeze keeps a new shot from hiding that the castle is ready again so soon.
    castle.Freeze();
    Step(2);
    EXPECT_TRUE(castle.ReadyToAttack());
}

TEST_F(CastleTest, ACastleWithoutAProjectileLogsAndHoldsItsFire) {
    Engine::LogCapture log;
    Castle& castle = MakeCastle();
    // The template has filled this in, so it is cleared on the finished castle, before an enemy
    // gives it a reason to fire.
    castle.projectileConfig = nullptr;
    Raider& raider = Enemy({5, 0, 0});
    Step(60);
    EXPECT_EQ(Hp(raider), 100.0f);
    EXPECT_TRUE(log.HasError("projectileConfig"));
}

}  // namespace
}  // namespace Torvane
