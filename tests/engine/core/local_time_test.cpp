/*
 * Checks local date and time under the stepped clock, the wall clock and an override, then the
 * calendar arithmetic on its own. The stepped clock begins at a fixed date and advances only with
 * the frames, which makes results repeatable. An override hides whichever clock is active but does
 * not stop it. The plain LocalDateTime tests need no engine fixture, as they use values only.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/local_time.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;

namespace {
class LocalTimeTest : public Torvane::Testing::EngineFixture {
protected:
    void TearDown() override {
        // The override is static state and would otherwise pin the time for later tests.
        LocalTime::ClearOverride();
        EngineFixture::TearDown();
    }
};
}  // namespace

TEST_F(LocalTimeTest, SteppedClockRunsFromTheFixedStart) {
    EXPECT_EQ(LocalTime::Now(), LocalTime::kSteppedStart);
    // 150 frames of 0.5 s are 1 minute 15 seconds, so the start of 12:00:00 becomes 12:01:15.
    Step(150, 0.5f);  // 75 s
    EXPECT_EQ(LocalTime::Now(), (LocalDateTime{2024, 1, 1, 12, 1, 15}));
}

TEST_F(LocalTimeTest, WallClockFollowsTheSystemLocalTime) {
    Clock::SetMode(ClockMode::Wall);
    const LocalDateTime now = LocalTime::Now();
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm counts years from 1900 and months from 0, hence the two corrections.
    const LocalDateTime system{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                               local.tm_hour,        local.tm_min,     local.tm_sec};
    EXPECT_TRUE(now.IsValid());
    // The two clocks are read one after the other and a second may tick over between them, so
    // exact equality would fail now and then.
    EXPECT_LE(std::llabs(system.ToSeconds() - now.ToSeconds()), 2);
}

TEST_F(LocalTimeTest, OverrideWinsOverEveryClockUntilCleared) {
    const LocalDateTime pinned{2023, 7, 4, 9, 30, 5};
    LocalTime::SetOverride(pinned);
    // These 60 s pass while the override is active. The final check reads 12:01:00, so the stepped
    // clock kept counting underneath.
    Step(120, 0.5f);
    EXPECT_EQ(LocalTime::Now(), pinned);
    Clock::SetMode(ClockMode::Wall);
    EXPECT_EQ(LocalTime::Now(), pinned);
    Clock::SetMode(ClockMode::Stepped);
    LocalTime::ClearOverride();
    EXPECT_EQ(LocalTime::Now(), (LocalDateTime{2024, 1, 1, 12, 1, 0}));
}

TEST_F(LocalTimeTest, InvalidOverrideIsRefused) {
    EXPECT_THROW(LocalTime::SetOverride(LocalDateTime{2023, 2, 29, 0, 0, 0}), std::invalid_argument);
    // The bad value is refused before anything is stored, so no override is active after the
    // throw.
    EXPECT_FALSE(LocalTime::Override().has_value());
}

TEST(LocalDateTime, Validity) {
    struct Case {
        LocalDateTime value;
        bool valid;
    };
    // 2000 is a leap year because it divides by 400, and 1900 is not because it divides only by
    // 100. The last rows bound the year to 1 through 9999.
    const Case cases[] = {
        {{2024, 2, 29, 23, 59, 59}, true},  {{2023, 2, 29, 0, 0, 0}, false}, {{2000, 2, 29, 0, 0, 0}, true},
        {{1900, 2, 29, 0, 0, 0}, false},    {{2024, 4, 31, 0, 0, 0}, false}, {{2024, 13, 1, 0, 0, 0}, false},
        {{2024, 0, 1, 0, 0, 0}, false},     {{2024, 1, 0, 0, 0, 0}, false},  {{2024, 1, 1, 24, 0, 0}, false},
        {{2024, 1, 1, 0, 60, 0}, false},    {{2024, 1, 1, 0, 0, 60}, false}, {{2024, 1, 1, -1, 0, 0}, false},
        {{0, 1, 1, 0, 0, 0}, false},        {{10000, 1, 1, 0, 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.IsValid(), c.valid) << c.value.ToIso8601();
}

TEST(LocalDateTime, SecondsRoundTripAcrossCalendarEdges) {
    // Includes a moment just before 1970 and the first valid day, where division rounding toward
    // zero could land on the wrong day or second.
    const LocalDateTime values[] = {{1970, 1, 1, 0, 0, 0}, {1969, 12, 31, 23, 59, 59}, {2024, 2, 29, 12, 0, 1},
                                    {2099, 12, 31, 23, 59, 59}, {1, 1, 1, 0, 0, 0}};
    for (const LocalDateTime& v : values) EXPECT_EQ(LocalDateTime::FromSeconds(v.ToSeconds()), v) << v.ToIso8601();
}

TEST(LocalDateTime, Iso8601Text) {
    EXPECT_EQ((LocalDateTime{2024, 3, 9, 7, 5, 2}).ToIso8601(), "2024-03-09T07:05:02");
}

TEST(LocalTimeMinutesBetween, CountsSecondsAsAFraction) {
    struct Case {
        LocalDateTime from, to;
        double minutes;
    };
    // The first row is 65 s, so 65/60 minutes; counting whole minutes would give 1. A negative
    // result is kept, not clamped to zero.
    const Case cases[] = {
        {{2024, 5, 1, 10, 15, 0}, {2024, 5, 1, 10, 16, 5}, 65.0 / 60.0},
        {{2024, 2, 28, 23, 58, 0}, {2024, 2, 29, 0, 1, 0}, 3.0},   // leap day
        {{2023, 12, 31, 23, 59, 0}, {2024, 1, 1, 0, 0, 30}, 1.5},  // new year
        {{2024, 5, 1, 10, 16, 0}, {2024, 5, 1, 10, 15, 0}, -1.0},  // clock set back
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(LocalTime::MinutesBetween(c.from, c.to), c.minutes) << c.from.ToIso8601();
}
