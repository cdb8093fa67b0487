/*
 * Checks race equality: names must match exactly, including case, and an empty name equals
 * nothing.
 */
#include <gtest/gtest.h>

#include "data/race_config.h"

using namespace Torvane;

TEST(RaceConfig, EqualsComparesRaceNamesExactly) {
    struct Case {
        const char* mine;
        const char* theirs;
        bool equal;
    };
    const Case cases[] = {
        {"Kingdom", "Kingdom", true},  {"Kingdom", "Immortals", false}, {"Kingdom", "kingdom", false},
        {"Kingdom", "", false},        {"", "", false},                 {"", "Kingdom", false},
    };
    for (const Case& c : cases) {
        RaceConfig mine, theirs;
        mine.raceName = c.mine;
        theirs.raceName = c.theirs;
        // The streamed names identify the failing pair, since the cases share this one check.
        EXPECT_EQ(mine.Equals(&theirs), c.equal) << '"' << c.mine << "\" vs \"" << c.theirs << '"';
    }
}

TEST(RaceConfig, NoneAndANamelessRaceAreNeverEqualEvenToThemselves) {
    RaceConfig race;
    EXPECT_FALSE(race.Equals(nullptr));
    // The race has no name yet, so even comparing it with itself gives false; the same comparison
    // succeeds once a name is set.
    EXPECT_FALSE(race.Equals(&race));
    race.raceName = "Immortals";
    EXPECT_TRUE(race.Equals(&race));
}
