/*
 * Tests how a field unit finds, holds and drops targets, and what it tells its agent and skill to
 * do about them. Enemies are units from MakeUnit or doubles from MakeBuilding, which also enters
 * them in the manager's registry. Time moves in small fixed steps because the search runs on a
 * delay after Init, and results depend on which side of it a check falls. CurrentTarget is what
 * the controller has chosen; Target on the unit is what it is actually attacking, and the two can
 * differ.
 */
#include "units/unit_controller.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "units/arena_fixture.h"
#include "units/damageable_double.h"

using namespace Torvane;
using Engine::Vector3;
using Testing::FieldUnit;
using Testing::DamageableDouble;

namespace {

class UnitControllerTest : public Testing::ArenaFixture {
protected:
    // Half of the tenth of a second before the first search, so one step ends before it and three
    // steps end after it.
    static constexpr float kStep = 0.05f;

    // Registers the double with the manager. A test that destroys one must take it out with
    // RemoveBuilding first.
    DamageableDouble& MakeBuilding(Vector3 position, TargetType type = TargetType::Building,
                                   Torvane::Team team = Torvane::Team::Team2) {
        auto& building = Engine::World::CreateGameObject("Building").AddComponent<DamageableDouble>();
        building.team = team;
        building.type = type;
        building.transform().SetPosition(position);
        manager->AddBuilding(building);
        return building;
    }

    // Adding 0.5 before the cast rounds to the nearest whole step, so a quotient such as 2.9999
    // still gives 3. Seconds(0.15f) is three steps, Seconds(0.5f) ten.
    static void Seconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f), kStep); }
};

}  // namespace

TEST_F(UnitControllerTest, WithNoEnemyInRangeEachSideWalksToTheOtherCastle) {
    FieldUnit& west = MakeUnit(Torvane::Team::Team1, {0, 0, 0});
    FieldUnit& east = MakeUnit(Torvane::Team::Team2, {0, 0, 30});  // beyond detection range
    Step(1, kStep);
    // Guards the front() below, which is undefined on an empty vector.
    ASSERT_FALSE(AgentOf(west).moves.empty());
    EXPECT_EQ(AgentOf(west).moves.front(), Vector3(50, 0, 0));
    ASSERT_FALSE(AgentOf(east).moves.empty());
    EXPECT_EQ(AgentOf(east).moves.front(), Vector3(-50, 0, 0));
}

TEST_F(UnitControllerTest, TheFirstSearchComesATenthOfASecondAfterInit) {
    FieldUnit& west = MakeUnit(Torvane::Team::Team1, {0, 0, 0});
    FieldUnit& east = MakeUnit(Torvane::Team::Team2, {5, 0, 0});
    // After 0.05 s the enemy is well inside the detection range of 10 but no search has run yet.
    // Two more steps reach 0.15 s.
    Step(1, kStep);
    EXPECT_EQ(ControllerOf(west).CurrentTarget(), nullptr);
    Step(2, kStep);
    EXPECT_EQ(ControllerOf(west).CurrentTarget(), &DamageOf(east));
}

// Attack range 2, detection 10; the target stands 4.5 away, 2.5 beyond the attack range.
TEST_F(UnitControllerTest, ACastleIsAttackedFromFartherThanOtherTargets) {
    struct Case {
        TargetType type;
        bool attacks;
    };
    const Case cases[] = {{TargetType::Castle, true}, {TargetType::Building, false}};
    for (const Case& c : cases) {
        FieldUnit& west = MakeUnit(Torvane::Team::Team1, {0, 0, 0});
        DamageableDouble& target = MakeBuilding({4.5f, 0, 0}, c.type);
        Seconds(0.5f);
        EXPECT_EQ(ControllerOf(west).CurrentTarget(), &target);
        EXPECT_EQ(west.Target() == &target, c.attacks) << static_cast<int>(c.type);
        // The list has entries even when the unit attacks, because it is sent towards the enemy
        // castle before its first search. Only the last order tells whether it walked to the
        // target.
        EXPECT_EQ(AgentOf(west).moves.back() == Vector3(4.5f, 0, 0), !c.attacks) << static_cast<int>(c.type);
        // The registry entry goes before the object it refers to, and both objects go before the
        // next case, so the castle cannot be found in the building's turn.
        manager->RemoveBuilding(target);
        Engine::World::DestroyImmediate(&target.gameObject());
        Engine::World::DestroyImmediate(&west.gameObject());
    }
}

TEST_F(UnitControllerTest, AnEnemyUnitJustBeyondAttackRangeIsWalkedTo) {
    FieldUnit& west = MakeUnit(Torvane::Team::Team1, {0, 0, 0});
    // Same 4.5 as in the castle case, but a unit gets no extra reach: it is chosen as target and
    // approached, not attacked.
    FieldUnit& east = MakeUnit(Torvane::Team::Team2, {4.5f, 0, 0});
    Seconds(0.5f);
    EXPECT_EQ(ControllerOf(west).CurrentTarget(), &DamageOf(east));
    EXPECT_EQ(west.Target(), nullptr);
    EXPECT_EQ(AgentOf(west).moves.back(), Vector3(4.5f, 0, 0));
}

TEST_F(UnitControllerTest, InAttackRangeTheUnitStopsAndAttacks) {
    FieldUnit& west = MakeUnit(Torvane::Team::Team1, {0, 0, 0});
    FieldUnit& east = MakeUnit(Torvane::Team::Team2, {1.5f, 0, 0});
    // Four steps: the search falls after 0.1 s, which leaves time for the attack to reach the
    // skill.
    Seconds(0.2f);
    EXPECT_EQ(west.Target(), &DamageOf(east));
    EXPECT_GT(AgentOf(west).stops, 0);
    EXPECT_GT(west.GetComponent<Testing::FieldSkill>()->executed, 0);
}

TEST_F(UnitControllerTest, AtEqualDistanceTheBuildingIsChosen) {
    FieldUnit& west = MakeUnit(Torvane::Team::Team1, {0, 0, 0});
    // The unit is made before the building, so creation order alone would not favour the building
    // at the equal distance of 6.
    MakeUnit(Torvane::Team::Team2, {0, 0, 6});
    DamageableDouble& building = MakeBuilding({6, 0, 0});
    Seconds(0.15f);
    EXPECT_EQ(ControllerOf(west).CurrentTarget(), &building);
}

TEST_F(UnitControllerTest, ANearerUnitIsChosenOverABuilding) {
    FieldUnit& west = MakeUnit(Torvane::Team::Team1, {0, 0, 0});
    // Only 0.1 nearer than the building, which shows that the preference for buildings settles
    // ties and nothing more.
    FieldUnit& east = MakeUnit(Torvane::Team::Team2, {0, 0, 5.9f});
    MakeBuilding({6, 0, 0});
    Seconds(0.15f);
    EXPECT_EQ(ControllerOf(west).CurrentTarget(), &DamageOf(east));
}

TEST_F(UnitControllerTest, IgnoringAirItNeverChoosesAnAirUnitEvenTheOnlyOne) {
    FieldUnit& west = MakeUnit(Torvane::Team::Team1, {0, 0, 0});
    ControllerOf(west).ignoreAir = true;
    // The distance is 5 whichever way the height is counted in, 3 on the ground and 5 in 3D, both
    // inside detection range. Only ignoreAir can rule it out.
    MakeUnit(Torvane::Team::Team2, {3, 4, 0}, TargetType::AirUnit);
    Seconds(1.0f);
    EXPECT_EQ(ControllerOf(west).CurrentTarget(), nullptr);
    EXPECT_EQ(AgentOf(west).moves.back(), Vector3(50, 0, 0));
}

TEST_F(UnitControllerTest, AHeldTargetIsKeptWhenANearerOneComes) {
    FieldUnit& west = MakeUnit(Torvane::Team::Team1, {0, 0, 0});
    FieldUnit& first = MakeUnit(Torvane::Team::Team2, {8, 0, 0});
    Seconds(0.15f);
    ASSERT_EQ(ControllerOf(west).CurrentTarget(), &DamageOf(first));
    // At 3 it is nearer than the held target at 8, and half a second gives a new search ample time
    // to switch if one were allowed.
    MakeUnit(Torvane::Team::Team2, {3, 0, 0});
    Seconds(0.5f);
    EXPECT_EQ(ControllerOf(west).CurrentTarget(), &DamageOf(first));
}

TEST_F(UnitControllerTest, ATargetLeavingDetectionRangeIsDroppedAtOnceAndReplacedAtTheNextSearch) {
    FieldUnit& west = MakeUnit(Torvane::Team::Team1, {0, 0, 0});
    FieldUnit& runner = MakeUnit(Torvane::Team::Team2, {8, 0, 0});
    FieldUnit& other = MakeUnit(Torvane::Team::Team2, {0, 0, 9});
    Seconds(0.15f);
    ASSERT_EQ(ControllerOf(west).CurrentTarget(), &DamageOf(runner));
    // Just past the detection range of 10, while the other enemy at 9 stays inside it.
    runner.transform().SetPosition({10.5f, 0, 0});
    // A very short step, so the drop is seen by itself before the next search can fill the gap.
    Step(1, 0.01f);
    EXPECT_EQ(ControllerOf(west).CurrentTarget(), nullptr);
    Seconds(0.15f);
    EXPECT_EQ(ControllerOf(west).CurrentTarget(), &DamageOf(other));
}

TEST_F(UnitControllerTest, ADeadTargetIsDroppedAndADeadUnitHoldsNone) {
    FieldUnit& west = MakeUnit(Torvane::Team::Team1, {0, 0, 0});
    DamageableDouble& building = MakeBuilding({6, 0, 0});
    Seconds(0.15f);
    ASSERT_EQ(ControllerOf(west).CurrentTarget(), &building);
    building.alive = false;  // destroyed: it leaves the registry as well
    manager->RemoveBuilding(building);
    Step(1, kStep);
    EXPECT_EQ(ControllerOf(west).CurrentTarget(), nullptr);

    // Brought back so that the unit holds a target again; the second half needs one to lose when
    // the unit itself dies.
    building.alive = true;
    manager->AddBuilding(building);
    Seconds(0.15f);
    ASSERT_EQ(ControllerOf(west).CurrentTarget(), &building);
    west.Kill(false);
    Step(1, kStep);
    EXPECT_EQ(ControllerOf(west).CurrentTarget(), nullptr);
    // The building is still alive and in range, so a dead unit that went on searching would pick
    // it up in this time.
    Seconds(0.5f);
    EXPECT_EQ(ControllerOf(west).CurrentTarget(), nullptr);
}

TEST_F(UnitControllerTest, PauseStopsTheUnitAndTheSearchUntilItContinues) {
    FieldUnit& west = MakeUnit(Torvane::Team::Team1, {0, 0, 0});
    // A single step leaves the first search still pending, so the pause catches it before it has
    // run.
    Step(1, kStep);
    UnitController& controller = ControllerOf(west);
    controller.Pause();
    EXPECT_GT(AgentOf(west).stops, 0);
    // Counted after the pause, so that any order given while paused shows up as a larger number.
    const std::size_t moves = AgentOf(west).moves.size();
    FieldUnit& east = MakeUnit(Torvane::Team::Team2, {5, 0, 0});
    Seconds(1.0f);
    EXPECT_EQ(controller.CurrentTarget(), nullptr);
    EXPECT_EQ(AgentOf(west).moves.size(), moves);
    controller.UnPause();
    Seconds(0.15f);
    EXPECT_EQ(controller.CurrentTarget(), &DamageOf(east));
}

TEST_F(UnitControllerTest, InitFailsWithoutTheRangeStats) {
    for (Data::StatType missing : {Data::StatType::AttackRange, Data::StatType::EnemyDetectRange}) {
        // Works on a copy, since erasing from the fixture's own config would leave the second pass
        // without both stats.
        Testing::FieldUnitConfig lacking = config;
        std::erase_if(lacking.stats, [&](const Stat& s) { return s.Type == missing; });
        EXPECT_THROW(lacking.Create(Torvane::Team::Team1), std::invalid_argument);
    }
}

TEST_F(UnitControllerTest, AUnitBackFromThePoolStartsWithoutItsLastTarget) {
    FieldUnit& west = MakeUnit(Torvane::Team::Team1, {0, 0, 0});
    DamageableDouble& building = MakeBuilding({6, 0, 0});
    Seconds(0.15f);
    ASSERT_EQ(ControllerOf(west).CurrentTarget(), &building);
    // With no delay the unit is already in the pool when Kill returns, and no step can clear the
    // target in between.
    west.destroyDelay = 0.0f;  // straight back to the pool, inside Kill
    west.Kill(false);
    FieldUnit* again = config.CreateAs<FieldUnit>(Torvane::Team::Team1);
    // Proves that the pool handed back the same unit; a fresh one would have no target anyway.
    ASSERT_EQ(again, &west);
    EXPECT_EQ(ControllerOf(west).CurrentTarget(), nullptr);
}
