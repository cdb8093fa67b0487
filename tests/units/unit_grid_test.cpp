/*
 * Holds UnitGrid to the answers of a plain scan over the same list. Nearest returns an index into
 * the list and InRadius a vector of pointers, so entry order matters as much as distance. Make
 * appends to the list, Rebuild sorts the list into the grid, and queries then receive both the
 * grid and the list. One test compares random crowds with the two Brute functions; the others pin
 * ties, the limit of 100 and the edge of a radius with hand-made positions.
 */
#include "units/unit_grid.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "support/engine_fixture.h"
#include "units/damageable_double.h"

using namespace Torvane;
using Engine::Vector3;
using Testing::DamageableDouble;

namespace {

// The registry's rules, stated as plainly as possible: scan the list in order.
int BruteNearest(const std::vector<Engine::Ref<IDamageable>>& list, Vector3 point, float maxDistance, bool ignoreAir) {
    int best = -1;
    // Starting at 100 with a strict comparison does two jobs: nothing at 100 or beyond can be
    // taken, and of two equal distances the earlier entry stays. An infinite position also fails
    // the comparison.
    float bestDistance = 100.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        IDamageable* d = list[i].Get();
        // A destroyed object's Ref yields null here. It is skipped but still uses up its index.
        if (!d || (ignoreAir && d->Type() == TargetType::AirUnit)) continue;
        const float distance = Vector3::Distance(point, d->ViewTransform().position());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    // The maximum is applied only to the winner. With the best at 10, a maximum of 10 keeps it and
    // 9.99 gives -1. A maximum of -1 rejects even distance 0, while NaN rejects nothing, because a
    // comparison with NaN is false.
    return best >= 0 && bestDistance > maxDistance ? -1 : best;
}

std::vector<IDamageable*> BruteInRadius(const std::vector<Engine::Ref<IDamageable>>& list, Vector3 point, float radius,
                                        bool ignoreAir) {
    std::vector<IDamageable*> out;
    for (const auto& ref : list) {
        IDamageable* d = ref.Get();
        if (!d || (ignoreAir && d->Type() == TargetType::AirUnit)) continue;
        const Vector3 p = d->ViewTransform().position();
        const float dx = point.x - p.x;
        const float dz = point.z - p.z;
        // Height is left out, unlike in BruteNearest, which measures in 3D. The edge counts as
        // inside; a negative radius matches nothing, since a root is never below 0.
        if (std::sqrt(dx * dx + dz * dz) <= radius) out.push_back(d);
    }
    return out;
}

class UnitGridTest : public Testing::EngineFixture {
protected:
    DamageableDouble& Make(Vector3 position, TargetType type = TargetType::GroundUnit) {
        auto& target = Engine::World::CreateGameObject("Target").AddComponent<DamageableDouble>();
        target.type = type;
        target.transform().SetPosition(position);
        // Creation order becomes list order, so the n-th Make since the list was last cleared has
        // index n - 1 in the grid's answers.
        list.emplace_back(&target);
        return target;
    }

    // Entries for destroyed objects stay in place with a null Get(), so the indexes of the others
    // do not shift.
    std::vector<Engine::Ref<IDamageable>> list;
    UnitGrid grid;
};

}  // namespace

// Many seeds, lattice positions (so ties are common), air units, destroyed entries, points
// inside and far outside the crowd, small moves after the rebuild: always the scan's answer.
TEST_F(UnitGridTest, AnswersLikeAFullScanOverRandomCrowds) {
    const float maxDistances[] = {0.0f, 3.0f, 7.5f, 10.0f, 25.0f, 99.0f, 100.0f, 500.0f, -1.0f,
                                  std::numeric_limits<float>::quiet_NaN()};
    const float radii[] = {0.0f, 1.0f, 5.0f, 12.5f, 40.0f, 300.0f, -2.0f};
    std::vector<IDamageable*> got;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Engine::Engine::Reset();
        list.clear();
        std::mt19937 rng(seed);
        const int count = std::uniform_int_distribution<int>(0, 400)(rng);
        // Seeds cycle through a dense crowd, a medium one and a sparse one: seed 3 gives 20, seed
        // 4 gives 120, seed 5 gives 400.
        const float spread = seed % 3 == 0 ? 20.0f : (seed % 3 == 1 ? 120.0f : 400.0f);
        const bool lattice = seed % 2 == 0;
        std::uniform_real_distribution<float> coordinate(-spread, spread);
        const auto place = [&] {
            Vector3 p(coordinate(rng), std::uniform_real_distribution<float>(0.0f, 6.0f)(rng), coordinate(rng) * 0.5f);
            // Rounds x and z to even numbers, which makes equal distances frequent: 4.7 / 2 = 2.35
            // rounds to 2 and gives 4.
            if (lattice) p = Vector3(std::round(p.x / 2) * 2, std::round(p.y), std::round(p.z / 2) * 2);
            return p;
        };
        for (int i = 0; i < count; ++i)
            Make(place(), rng() % 4 == 0 ? TargetType::AirUnit : TargetType::GroundUnit);
        // A few destroyed entries and one stranded at an impossible place.
        for (int i = 0; i < count / 20; ++i)
            if (auto* d = dynamic_cast<DamageableDouble*>(list[rng() % list.size()].Get()))
                Engine::World::DestroyImmediate(&d->gameObject());
        // The count check protects list[0] for seeds that drew an empty crowd. The cast yields
        // null when that entry was already destroyed.
        if (count > 0 && seed % 5 == 0)
            if (auto* d = dynamic_cast<DamageableDouble*>(list[0].Get()))
                d->transform().SetPosition({std::numeric_limits<float>::infinity(), 0, 0});
        // Built after the destruction and the infinite position, so the grid has to cope with both
        // while sorting entries in.
        grid.Rebuild(list);

        // The first round asks about positions as they were rebuilt. The second asks after moves
        // of up to 1 on x and z with no new Rebuild, so answers must come from current positions
        // even where a unit has left its cell.
        for (int round = 0; round < 2; ++round) {
            if (round == 1)  // units walk a little between the rebuild and later queries
                for (auto& ref : list)
                    if (auto* d = dynamic_cast<DamageableDouble*>(ref.Get()))
                        if (std::isfinite(d->transform().position().x))
                            d->transform().SetPosition(d->transform().position() +
                                                       Vector3(std::uniform_real_distribution<float>(-1, 1)(rng), 0,
                                                               std::uniform_real_distribution<float>(-1, 1)(rng)));
            for (int q = 0; q < 40; ++q) {
                // Every tenth query looks from a point up to three times the spread away, and the
                // last one from far outside any crowd.
                Vector3 point = q % 10 == 9 ? Vector3(coordinate(rng) * 3, 0, coordinate(rng) * 3) : place();
                if (q == 39) point = Vector3(5000, 0, -5000);
                const bool ignoreAir = q % 3 == 0;
                // The remainders walk through both tables. Ten maxima against the ignoreAir cycle
                // of three means each maximum is tried with air units and without them.
                const float maxDistance = maxDistances[q % std::size(maxDistances)];
                ASSERT_EQ(grid.Nearest(list, point, maxDistance, ignoreAir),
                          BruteNearest(list, point, maxDistance, ignoreAir))
                    << "point " << point.x << "," << point.z << " max " << maxDistance;
                const float radius = radii[q % std::size(radii)];
                got.clear();
                grid.InRadius(list, point, radius, ignoreAir, got);
                ASSERT_EQ(got, BruteInRadius(list, point, radius, ignoreAir)) << "radius " << radius;
            }
        }
    }
}

TEST_F(UnitGridTest, TieGoesToTheEarlierEntryWhereverTheCellsLie) {
    // Thirty entries so the grid is used; the two nearest stand at the same distance on
    // opposite sides, the later one in a cell that is visited first.
    for (int i = 0; i < 30; ++i) Make({200.0f + i, 0, 200.0f});
    // Indexes 0 to 29 belong to the crowd, about 283 away or more and so out of reach. This entry
    // is 30 and its rival 31, both 6 from the query point.
    DamageableDouble& earlier = Make({-6, 0, 0});
    Make({6, 0, 0});
    grid.Rebuild(list);
    EXPECT_EQ(grid.Nearest(list, {0, 0, 0}, 50, false), 30);
    EXPECT_EQ(list[30].Get(), &earlier);
}

TEST_F(UnitGridTest, NothingAtOrBeyondAHundredWhateverTheMaximum) {
    struct Case {
        float distance;
        float maxDistance;
        bool found;
    };
    // The first three rows test the fixed limit under a generous maximum, the last three the given
    // maximum, including a target on the query point itself.
    const Case cases[] = {
        {99.5f, 500.0f, true}, {100.0f, 500.0f, false}, {150.0f, 500.0f, false},
        {10.0f, 10.0f, true},  {10.0f, 9.99f, false},   {0.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        // Runs each case with a lone entry and with forty, so the limits are checked on a tiny
        // list as well as on a crowd.
        for (int size : {1, 40}) {
            Engine::Engine::Reset();
            list.clear();
            Make({c.distance, 0, 0});
            // The fillers start at -1001, far past the limit of 100, so index 0 is the only
            // possible hit.
            for (int i = 1; i < size; ++i) Make({-1000.0f - i, 0, 0});
            grid.Rebuild(list);
            EXPECT_EQ(grid.Nearest(list, {0, 0, 0}, c.maxDistance, false) == 0, c.found)
                << c.distance << " within " << c.maxDistance << ", " << size << " entries";
        }
    }
}

TEST_F(UnitGridTest, RadiusIsMeasuredInTheGroundPlaneWithTheBoundaryIncluded) {
    for (int i = 0; i < 30; ++i) Make({100.0f + 3 * i, 0, 0});
    // It hovers 80 above the query point, so its ground distance is 0 although its 3D distance is
    // far beyond the radius.
    DamageableDouble& flyer = Make({0, 80, 0}, TargetType::AirUnit);
    DamageableDouble& rim = Make({3, 0, 4});  // exactly 5 away
    // The root of 9 + 16.08 is about 5.008, just outside the radius of 5.
    Make({3, 0, 4.01f});
    grid.Rebuild(list);
    std::vector<IDamageable*> got;
    grid.InRadius(list, {0, 0, 0}, 5.0f, false, got);
    // The comparison is ordered: the flyer was made before the rim unit and has to come first.
    EXPECT_EQ(got, (std::vector<IDamageable*>{&flyer, &rim}));
    got.clear();
    grid.InRadius(list, {0, 0, 0}, 5.0f, true, got);
    EXPECT_EQ(got, (std::vector<IDamageable*>{&rim}));
}
