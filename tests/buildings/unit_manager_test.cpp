/*
 * Checks the registry that answers which enemies are near a point. Units enter and leave its lists
 * through spawn and death events, while buildings are added and removed by direct calls. The team
 * passed to a query is the side that asks, so the answer comes from the other side's list. Fixed
 * cases pin down limits, ties, list order and filters, and a final randomised test compares the
 * answers with a plain scan over the same units. That scan holds only as long as its own list
 * mirrors each announcement and death in the same order.
 */
#include "buildings/unit_manager.h"

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/events_bus/events/unit_died_event.h"
#include "engine/core/world.h"
#include "units/arena_fixture.h"
#include "units/damageable_double.h"

using namespace Torvane;
using Engine::Vector3;
using Testing::FieldUnit;
using Testing::DamageableDouble;

namespace {

class UnitManagerTest : public Testing::ArenaFixture {
protected:
    // Team, type and position are set before the building is added, so the manager receives it
    // complete.
    DamageableDouble& MakeBuilding(Torvane::Team team, Vector3 position, TargetType type = TargetType::Building) {
        auto& building = Engine::World::CreateGameObject("Building").AddComponent<DamageableDouble>();
        building.team = team;
        building.type = type;
        building.transform().SetPosition(position);
        manager->AddBuilding(building);
        return building;
    }

    // Only publishes the event. Nothing here destroys the unit, so its address can still be
    // compared afterwards.
    static void Die(Unit& unit) { Core::EventsBus::EventBusController::I().Bus().Publish(UnitDiedEvent(unit)); }

    // A value outside the two teams, used to reach the branch where no list belongs to the asking
    // side.
    static constexpr Torvane::Team kNeither = static_cast<Torvane::Team>(5);
};

}  // namespace

TEST_F(UnitManagerTest, RegistersInTheStatesRegistry) {
    // Other code finds the manager through the current state's holder, so it must be this same
    // instance and not a second one.
    EXPECT_EQ(Core::State::AppStateController::I()->CurrentState()->GetManagerHolder().GetManager<UnitManager>(),
              manager);
}

TEST_F(UnitManagerTest, ListsFollowTheSpawnAndDeathEvents) {
    FieldUnit& west = MakeUnit(Torvane::Team::Team1, {0, 0, 0});
    FieldUnit& east = MakeUnit(Torvane::Team::Team2, {5, 0, 0});
    MakeUnit(Torvane::Team::Team2, {6, 0, 0}, TargetType::GroundUnit, false);  // never announced
    // Team1 is counted as west and Team2 as east. The unannounced unit at 6 is missing from the
    // count although it exists in the world.
    EXPECT_EQ(manager->WestUnitsCount(), 1);
    EXPECT_EQ(manager->EastUnitsCount(), 1);
    EXPECT_EQ(manager->GetClossestUnit({0, 0, 0}, 50, Torvane::Team::Team1, false), &DamageOf(east));
    EXPECT_EQ(manager->GetClossestUnit({0, 0, 0}, 50, Torvane::Team::Team2, false), &DamageOf(west));

    Die(east);
    EXPECT_EQ(manager->EastUnitsCount(), 0);
    EXPECT_EQ(manager->GetClossestUnit({0, 0, 0}, 50, Torvane::Team::Team1, false), nullptr);
}

TEST_F(UnitManagerTest, AUnitAnnouncedTwiceIsListedTwiceAndEachDeathRemovesOne) {
    FieldUnit& east = MakeUnit(Torvane::Team::Team2, {5, 0, 0});
    // MakeUnit has already announced the unit once, so this second event adds a duplicate entry.
    // One death then takes away one entry, and the unit can still be found.
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::UnitSpawnedEvent(east));
    EXPECT_EQ(manager->EastUnitsCount(), 2);
    Die(east);
    EXPECT_EQ(manager->EastUnitsCount(), 1);
    EXPECT_EQ(manager->GetClossestUnit({0, 0, 0}, 50, Torvane::Team::Team1, false), &DamageOf(east));
}

TEST_F(UnitManagerTest, ASideThatIsNeitherTeamGetsNothing) {
    MakeUnit(Torvane::Team::Team1, {1, 0, 0});
    MakeUnit(Torvane::Team::Team2, {1, 0, 0});
    MakeBuilding(Torvane::Team::Team1, {2, 0, 0});
    MakeBuilding(Torvane::Team::Team2, {2, 0, 0});
    EXPECT_EQ(manager->GetClossestUnit({0, 0, 0}, 50, kNeither, false), nullptr);
    EXPECT_EQ(manager->GetClossestBuilding({0, 0, 0}, 50, kNeither), nullptr);
    EXPECT_FALSE(manager->GetUnitsInRadius({0, 0, 0}, 50, kNeither, false).has_value());
    // Starting with an entry in the list shows that it is emptied even when the query fails.
    std::vector<IDamageable*> out{nullptr};
    EXPECT_FALSE(manager->GetUnitsInRadius({0, 0, 0}, 50, kNeither, false, out));
    EXPECT_TRUE(out.empty());
}

TEST_F(UnitManagerTest, NearestUnitHonoursTheBoundTheMaximumAndTheAirFilter) {
    struct Case {
        Vector3 at;
        TargetType type;
        float maxDistance;
        bool ignoreAir;
        bool found;
    };
    // Two limits apply: the caller's maximum, which is inclusive, and a fixed bound of 100. For
    // (6, 8, 0) the distance is sqrt(36 + 64) = 10 and is accepted, while 8.1 in height gives
    // about 10.08 and is not.
    const Case cases[] = {
        {{99, 0, 0}, TargetType::GroundUnit, 500, false, true},
        {{120, 0, 0}, TargetType::GroundUnit, 500, false, false},  // a maximum of 500 still stops at 100
        {{6, 8, 0}, TargetType::AirUnit, 10, false, true},          // 3D: exactly 10 away
        {{6, 8.1f, 0}, TargetType::AirUnit, 10, false, false},
        {{3, 0, 0}, TargetType::AirUnit, 10, true, false},
    };
    for (const Case& c : cases) {
        FieldUnit& unit = MakeUnit(Torvane::Team::Team2, c.at, c.type);
        IDamageable* found = manager->GetClossestUnit({0, 0, 0}, c.maxDistance, Torvane::Team::Team1, c.ignoreAir);
        EXPECT_EQ(found == &DamageOf(unit), c.found) << c.at.x << "," << c.at.y << " max " << c.maxDistance;
        // Removes the unit from the lists so that the next case has only its own unit to find.
        Die(unit);
    }
}

TEST_F(UnitManagerTest, BuildingsAndCastlesAreFoundRemovedAndCounted) {
    DamageableDouble& castle = MakeBuilding(Torvane::Team::Team2, {40, 0, 0}, TargetType::Castle);
    DamageableDouble& tower = MakeBuilding(Torvane::Team::Team2, {-10, 0, 0});
    DamageableDouble& same = MakeBuilding(Torvane::Team::Team2, {10, 0, 0});  // as near as the tower, later
    MakeBuilding(Torvane::Team::Team1, {1, 0, 0});
    // The castle counts as a building, which makes three for Team2.
    EXPECT_EQ(manager->EastBuildingsCount(), 3);
    EXPECT_EQ(manager->WestBuildingsCount(), 1);
    // Tower and same are both 10 away, and the one registered first wins the tie. The Team1
    // building at distance 1 is nearer than either but belongs to the asking side.
    EXPECT_EQ(manager->GetClossestBuilding({0, 0, 0}, 50, Torvane::Team::Team1), &tower);
    // The nearest candidate is 10 away, just beyond this maximum of 9.5.
    EXPECT_EQ(manager->GetClossestBuilding({0, 0, 0}, 9.5f, Torvane::Team::Team1), nullptr);
    manager->RemoveBuilding(tower);
    EXPECT_EQ(manager->GetClossestBuilding({0, 0, 0}, 50, Torvane::Team::Team1), &same);
    manager->RemoveBuilding(same);
    EXPECT_EQ(manager->GetClossestBuilding({0, 0, 0}, 50, Torvane::Team::Team1), &castle);
    EXPECT_EQ(manager->EastBuildingsCount(), 1);
}

TEST_F(UnitManagerTest, RadiusIgnoresHeightKeepsListOrderAndClearsTheCallersList) {
    // Fifty units up but directly above the centre, so its distance in the ground plane is 0 and
    // it falls within the radius of 4.
    FieldUnit& flyer = MakeUnit(Torvane::Team::Team2, {0, 50, 0}, TargetType::AirUnit);
    FieldUnit& rim = MakeUnit(Torvane::Team::Team2, {0, 0, -4});
    MakeUnit(Torvane::Team::Team2, {0, 0, 4.5f});
    FieldUnit& near = MakeUnit(Torvane::Team::Team2, {1, 0, 1});
    std::vector<IDamageable*> out{nullptr, nullptr};
    ASSERT_TRUE(manager->GetUnitsInRadius({0, 0, 0}, 4, Torvane::Team::Team1, false, out));
    // The rim unit at exactly 4 is included and the one at 4.5 is not. The result follows the
    // order of announcement and not distance: near comes last although it is closer than rim.
    EXPECT_EQ(out, (std::vector<IDamageable*>{&DamageOf(flyer), &DamageOf(rim), &DamageOf(near)}));
    EXPECT_EQ(*manager->GetUnitsInRadius({0, 0, 0}, 4, Torvane::Team::Team1, true),
              (std::vector<IDamageable*>{&DamageOf(rim), &DamageOf(near)}));
}

TEST_F(UnitManagerTest, AnswersFollowMovesAndArrivalsOfTheSameFrame) {
    for (int i = 0; i < 40; ++i) MakeUnit(Torvane::Team::Team2, {60.0f + i, 0, 0});  // enough for the grid
    FieldUnit& walker = MakeUnit(Torvane::Team::Team2, {30, 0, 0});
    // Asking once before the arrival matters: an index prepared for this frame would already exist
    // when the next unit is announced, and the second query must still find that unit.
    EXPECT_EQ(manager->GetClossestUnit({0, 0, 0}, 100, Torvane::Team::Team1, false), &DamageOf(walker));
    FieldUnit& arrival = MakeUnit(Torvane::Team::Team2, {20, 0, 0});
    EXPECT_EQ(manager->GetClossestUnit({0, 0, 0}, 100, Torvane::Team::Team1, false), &DamageOf(arrival));
    walker.transform().SetPosition({-5, 0, 0});
    // A move is checked after one step, unlike the arrival above, which has to show up without
    // any.
    Step();
    EXPECT_EQ(manager->GetClossestUnit({0, 0, 0}, 100, Torvane::Team::Team1, false), &DamageOf(walker));
}

// The registry over many seeds, against a scan of the announced units in announcement order.
TEST_F(UnitManagerTest, AnswersLikeAScanOfTheAnnouncedUnits) {
    std::vector<IDamageable*> got;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // A failing assertion then names the seed, which is what is needed to repeat that run.
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        std::vector<FieldUnit*> listed;
        // Rounding to whole coordinates makes equal distances common, so the rule for ties is
        // really tested. The z range is half as wide as x: a spread of 60 gives x from -60 to 60
        // and z from -30 to 30.
        const auto lattice = [&](float spread) {
            return Vector3(std::round(std::uniform_real_distribution<float>(-spread, spread)(rng)), 0,
                           std::round(std::uniform_real_distribution<float>(-spread, spread)(rng) / 2));
        };
        for (int i = 0; i < 120; ++i) {
            // About one unit in four is an air unit, starting 5 above the ground.
            const bool air = rng() % 4 == 0;
            listed.push_back(&MakeUnit(Torvane::Team::Team2, lattice(60) + Vector3(0, air ? 5.0f : 0.0f, 0),
                                       air ? TargetType::AirUnit : TargetType::GroundUnit));
        }
        for (int frame = 0; frame < 5; ++frame) {
            for (int d = 0; d < 5; ++d) {
                const std::size_t k = rng() % listed.size();
                Die(*listed[k]);
                // Erasing in place keeps the remaining units in announcement order, which both
                // tie-breaking and the radius result depend on. Swapping with the last element
                // would break the comparison.
                listed.erase(listed.begin() + static_cast<long>(k));
            }
            // About a third of the units move each frame. The step after it comes before any
            // query, so the manager is compared on settled positions.
            for (FieldUnit* unit : listed)
                if (rng() % 3 == 0) unit->transform().SetPosition(lattice(60));
            Step();
            for (int q = 0; q < 30; ++q) {
                const Vector3 point = lattice(70);
                const float maxDistance = static_cast<float>(rng() % 40);
                const bool ignoreAir = rng() % 2 == 0;
                IDamageable* best = nullptr;
                // Starting at 100 with a strict comparison reproduces the fixed bound and lets the
                // earliest listed unit win a tie.
                float bestDistance = 100;
                std::vector<IDamageable*> inRadius;
                for (FieldUnit* unit : listed) {
                    IDamageable& d = DamageOf(*unit);
                    if (ignoreAir && d.Type() == TargetType::AirUnit) continue;
                    const Vector3 p = d.ViewTransform().position();
                    const float distance = Vector3::Distance(point, p);
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = &d;
                    }
                    // The radius test drops height while the nearest search uses the full
                    // distance: a flyer 5 above the point is 5 away for one and 0 for the other.
                    const float dx = point.x - p.x;
                    const float dz = point.z - p.z;
                    if (std::sqrt(dx * dx + dz * dz) <= maxDistance) inRadius.push_back(&d);
                }
                // Applied after the scan and with a strict comparison, so a unit at exactly
                // maxDistance still counts.
                if (bestDistance > maxDistance) best = nullptr;
                ASSERT_EQ(manager->GetClossestUnit(point, maxDistance, Torvane::Team::Team1, ignoreAir), best);
                ASSERT_TRUE(manager->GetUnitsInRadius(point, maxDistance, Torvane::Team::Team1, ignoreAir, got));
                ASSERT_EQ(got, inRadius);
            }
        }
        // Each seed loses 25 of its 120 units during the frames. The other 95 are announced dead
        // here, so that the next seed starts with empty lists.
        for (FieldUnit* unit : listed) Die(*unit);
    }
}
