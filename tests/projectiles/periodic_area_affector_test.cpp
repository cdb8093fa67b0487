/*
 * Checks when a damaging area ticks, whom it hits and when it disappears. Tests place units around
 * the origin, create an area there through Corruption, and step frames of 0.05 s, reading the
 * results as lost health. With 100 health and 10 damage, one hit leaves 90. The first tick comes
 * at 0.5 s whatever the delay, and later ticks follow the delay while match time is running.
 */
#include "projectiles/periodic_area_affector.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "projectiles/affector_fixture.h"

namespace Torvane {
namespace {

using Engine::Vector3;

class PeriodicAreaAffectorTest : public Testing::AffectorFixture {
protected:
    static constexpr float kFrame = 0.05f;

    Affectors::PeriodicAreaAffector& Corruption(float seconds, float delay, float radius = 3.0f, float damage = 10.0f,
                                                Torvane::Team team = Torvane::Team::Team2) {
        Engine::GameObject& object = Engine::World::CreateGameObject("Corruption");
        auto& area = object.AddComponent<Affectors::PeriodicAreaAffector>();
        area.AffectTeam = team;
        area.Radius = radius;
        area.Damage = damage;
        // The fields are filled in before the area sees its first frame, so a test has to step
        // only after this returns.
        area.SetDuration(seconds);
        area.AffectDelay = delay;
        return area;
    }

    /// The game times (from the area's first frame) at which `unit` lost health, over `seconds`.
    std::vector<float> HitTimes(Unit& unit, float seconds) {
        std::vector<float> times;
        Step(1, kFrame);  // the area starts
        // Health and clock are both read after the starting frame, so the recorded times count
        // from the area's start.
        float last = Hp(unit);
        const double start = Engine::Time::time();
        // Rounded, not truncated: a float quotient such as 7 / 0.05 may fall just under 140 and
        // would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            Step(1, kFrame);
            // Health is compared once a frame, so two hits within one frame would be recorded as a
            // single time.
            if (Hp(unit) < last) times.push_back(static_cast<float>(Engine::Time::time() - start));
            last = Hp(unit);
        }
        return times;
    }
};

TEST_F(PeriodicAreaAffectorTest, DamagesAfterHalfASecondThenEveryDelayWhileTheAreaLasts) {
    struct Case {
        float duration;
        float delay;
        std::vector<float> ticks;
    };
    // Ticks fall at 0.5 s plus multiples of the delay, up to the end. With 2.2 s and a delay of
    // 0.5 the last is at 2.0, since 2.5 is too late; an area of 0.4 s ends before its first tick.
    const Case cases[] = {
        {5.0f, 1.0f, {0.5f, 1.5f, 2.5f, 3.5f, 4.5f}},
        {2.2f, 0.5f, {0.5f, 1.0f, 1.5f, 2.0f}},
        {3.0f, 2.0f, {0.5f, 2.5f}},
        {0.4f, 1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s, every " << c.delay << " s");
        Unit& enemy = MakeUnit(Team::Team2, {1, 0, 0});
        Engine::Ref<Affectors::PeriodicAreaAffector> area(Corruption(c.duration, c.delay));
        // The 2 extra seconds would reveal ticks after the end, and give the area time to be
        // removed.
        const std::vector<float> times = HitTimes(enemy, c.duration + 2.0f);
        ASSERT_EQ(times.size(), c.ticks.size());
        for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.ticks[i], 1e-4f) << i;
        EXPECT_FALSE(area.IsAlive());
        // The unit goes at once, so the next case starts with just its own.
        Engine::World::DestroyImmediate(&enemy.gameObject());
    }
}

TEST_F(PeriodicAreaAffectorTest, HitsOnlyTheAffectedSideWithinTheRadiusInTheGroundPlane) {
    Unit& near = MakeUnit(Team::Team2, {2, 0, 0});
    Unit& edge = MakeUnit(Team::Team2, {0, 0, 3});           // boundary included
    Unit& above = MakeUnit(Team::Team2, {1, 8, 0}, true);    // flying over the cloud
    Unit& far = MakeUnit(Team::Team2, {3.5f, 0, 0});
    Unit& own = MakeUnit(Team::Team1, {1, 0, 0});
    Corruption(1.0f, 1.0f, 3.0f, 10.0f);
    // 12 frames are 0.6 s: past the tick at 0.5 s, and too short for another, so a unit that was
    // hit has lost 10 once.
    Step(12, kFrame);
    EXPECT_FLOAT_EQ(Hp(near), 90.0f);
    EXPECT_FLOAT_EQ(Hp(edge), 90.0f);
    EXPECT_FLOAT_EQ(Hp(above), 90.0f);
    EXPECT_FLOAT_EQ(Hp(far), 100.0f);
    EXPECT_FLOAT_EQ(Hp(own), 100.0f);
}

TEST_F(PeriodicAreaAffectorTest, ACloudAgainstThePlayerHitsThePlayersUnits) {
    Unit& own = MakeUnit(Team::Team1, {1, 0, 0});
    Unit& enemy = MakeUnit(Team::Team2, {1, 0, 0});
    Corruption(1.0f, 1.0f, 3.0f, 10.0f, Team::Team1);
    Step(12, kFrame);
    EXPECT_FLOAT_EQ(Hp(own), 90.0f);
    EXPECT_FLOAT_EQ(Hp(enemy), 100.0f);
}

TEST_F(PeriodicAreaAffectorTest, NoTicksAndNoAgeingWhileTheMatchIsPaused) {
    Unit& enemy = MakeUnit(Team::Team2, {1, 0, 0});
    Engine::Ref<Affectors::PeriodicAreaAffector> area(Corruption(2.0f, 1.0f));
    Step(12, kFrame);  // 0.6 s: the first tick is in
    ASSERT_FLOAT_EQ(Hp(enemy), 90.0f);
    match->PauseGame();
    // 100 frames are 5 s, longer than the area's 2 s, so it would be gone if paused time counted.
    Step(100, kFrame);
    EXPECT_FLOAT_EQ(Hp(enemy), 90.0f);
    EXPECT_TRUE(area.IsAlive());
    match->ContinueGameAfterPause();
    // 0.6 s and 1.0 s make 1.6 s, past the second tick at 1.5 s, which leaves 80. The 10 frames
    // after that reach 2.1 s, past the end.
    Step(20, kFrame);  // 1.6 s of match time
    EXPECT_FLOAT_EQ(Hp(enemy), 80.0f);
    Step(10, kFrame);
    EXPECT_FALSE(area.IsAlive());
}

TEST_F(PeriodicAreaAffectorTest, AZeroDelayTicksOncePerFrameInsteadOfHanging) {
    Unit& enemy = MakeUnit(Team::Team2, {1, 0, 0});
    // With 1 damage a tick, the health lost equals the number of ticks.
    auto& area = Corruption(1.0f, 0.0f, 3.0f, 1.0f);
    Step(15, kFrame);  // the first tick at 0.5 s, then one per frame
    // 15 frames are 0.75 s. Ticks on frames 10 to 15 make 6, or 5 if the first frame serves just
    // to start the area.
    EXPECT_GE(area.Ticks(), 5);
    EXPECT_LE(area.Ticks(), 6);
    EXPECT_FLOAT_EQ(Hp(enemy), 100.0f - static_cast<float>(area.Ticks()));
}

TEST_F(PeriodicAreaAffectorTest, WithoutARegistryItLogsAndHitsNobody) {
    Engine::World::DestroyImmediate(&unitManager->gameObject());
    // The capture is opened before the area is made and stepped, so it is listening when the error
    // is logged.
    Engine::LogCapture capture;
    auto& area = Corruption(1.0f, 1.0f);
    Step(12, kFrame);
    // The tick is counted even though there was no registry to find targets in.
    EXPECT_EQ(area.Ticks(), 1);
    EXPECT_TRUE(capture.HasError("UnitManager"));
}

}  // namespace
}  // namespace Torvane
