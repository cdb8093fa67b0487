/*
 * Follows a warleader through its levels: construction from a configuration, from stored data or
 * from bare statistics, then the granting of experience. The shared configuration supplies the
 * thresholds and the statistics of each level, and the warleader refers to those blocks instead of
 * copying them. A grant lifts it by at most one level, however large it is, and many of the
 * numbers below follow from that.
 */
#include "data/warleader.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>

#include "progression/test_warleaders.h"

using namespace Torvane;
using namespace Torvane::Warleaders;

namespace {
// Thresholds 0, 100, 300, 600: four levels.
std::shared_ptr<const WarleaderConfig> Kingdom() {
    return SharedWarleaderConfig(Testing::MakeWarleadersConfig(), WarleaderId::Warleader1);
}
}  // namespace

TEST(Warleader, StartsAtLevelOneWithTheConfiguredBlockItself) {
    auto config = Kingdom();
    Warleader w(config);
    EXPECT_EQ(w.Experience(), 0);
    EXPECT_EQ(w.Level(), 1);
    EXPECT_EQ(w.Id(), WarleaderId::Warleader1);
    EXPECT_EQ(w.Config(), config.get());
    // Compares addresses: the statistics are the block inside the configuration, not an equal
    // copy.
    EXPECT_EQ(&w.WarleadersStats(), &config->Levels[0].Stats);
    EXPECT_EQ(w.NextLevelExperience(), 100);
}

TEST(Warleader, LevelUpThresholds) {
    struct Case {
        int startExperience;
        int startLevel;
        int grant;
        bool levelled;
        int level;
    };
    // Each row starts from stored data, so experience and level need not match: 300 at level 2
    // already meets the threshold for level 3. At level 4 there is no further level, so 500 more
    // only adds experience.
    const Case cases[] = {
        {0, 1, 99, false, 1},   // one short
        {0, 1, 100, true, 2},   // exactly the threshold
        {99, 1, 1, true, 2},    // reached across two grants
        {0, 1, 1000, true, 2},  // past every threshold: one level only
        {300, 2, 0, true, 3},   // already met: a grant of 0 lifts it
        {600, 4, 500, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.startExperience << " xp, level " << c.startLevel << ", grant "
                                        << c.grant);
        Warleader w(Kingdom(), WarleaderData{c.startExperience, c.startLevel, WarleaderId::Warleader1});
        // Starts as the opposite of the expected result, so the row passes only if GiveExperience
        // really sets it, in the false case too.
        bool levelled = !c.levelled;
        w.GiveExperience(c.grant, levelled);
        EXPECT_EQ(levelled, c.levelled);
        EXPECT_EQ(w.Level(), c.level);
        EXPECT_EQ(w.Experience(), c.startExperience + c.grant);
        EXPECT_EQ(&w.WarleadersStats(), &w.Config()->Levels[static_cast<std::size_t>(c.level - 1)].Stats);
    }
}

// The grant of 700 is past all the thresholds but gives level 2 only. Two grants of 0 then reach
// levels 3 and 4, and a third changes nothing.
TEST(Warleader, ABigGrantIsClimbedOneLevelPerGrant) {
    Warleader w(Kingdom());
    bool levelled = false;
    w.GiveExperience(700, levelled);
    EXPECT_EQ(w.Level(), 2);
    EXPECT_EQ(w.NextLevelExperience(), 300);
    for (int expected : {3, 4}) {
        w.GiveExperience(0, levelled);
        EXPECT_TRUE(levelled);
        EXPECT_EQ(w.Level(), expected);
    }
    w.GiveExperience(0, levelled);
    EXPECT_FALSE(levelled);
    EXPECT_EQ(w.Experience(), 700);
}

// At level 4 the next threshold stays at 600, the last one, even though experience grows from 650
// to 5650. Calling LevelUp directly at this point throws instead of leaving the level range.
TEST(Warleader, AtTheLastLevelExperienceStillGrowsAndTheThresholdStays) {
    Warleader w(Kingdom(), WarleaderData{650, 4, WarleaderId::Warleader1});
    EXPECT_EQ(w.NextLevelExperience(), 600);
    bool levelled = true;
    w.GiveExperience(5000, levelled);
    EXPECT_FALSE(levelled);
    EXPECT_EQ(w.Level(), 4);
    EXPECT_EQ(w.Experience(), 5650);
    EXPECT_EQ(w.NextLevelExperience(), 600);
    EXPECT_THROW(w.LevelUp(), std::logic_error);
}

TEST(Warleader, FromStoredDataTakesIdExperienceAndLevel) {
    auto immortals = SharedWarleaderConfig(Testing::MakeWarleadersConfig(), WarleaderId::Warleader2);
    Warleader w(immortals, WarleaderData{320, 3, WarleaderId::Warleader2});
    EXPECT_EQ(w.Id(), WarleaderId::Warleader2);
    EXPECT_EQ(w.Experience(), 320);
    EXPECT_EQ(w.Level(), 3);
    EXPECT_EQ(w.WarleadersStats(), Testing::StatsForLevel(3));
    EXPECT_EQ(w.NextLevelExperience(), 600);
}

// With four levels the valid range is 1 to 4, so 0 and 5 are the nearest values outside it. A null
// configuration and one without levels are refused as well.
TEST(Warleader, CannotBeBuiltOutsideItsConfiguration) {
    auto config = Kingdom();
    EXPECT_THROW(Warleader(config, WarleaderData{0, 0, WarleaderId::Warleader1}), std::invalid_argument);
    EXPECT_THROW(Warleader(config, WarleaderData{0, 5, WarleaderId::Warleader1}), std::invalid_argument);
    EXPECT_THROW(Warleader(nullptr), std::invalid_argument);
    auto empty = std::make_shared<const WarleaderConfig>();
    // The braces matter: with parentheses this statement would declare a new variable named empty
    // instead of building a warleader from it.
    EXPECT_THROW(Warleader{empty}, std::invalid_argument);
}

// Without a configuration there are no thresholds, so the level and the next threshold are 0, and
// even a grant of 1000 leaves the level-up flag false and the statistics unchanged.
TEST(Warleader, FromBareStatsHasOnlyTheStatistics) {
    Warleader w(Testing::StatsForLevel(1));
    EXPECT_EQ(w.WarleadersStats(), Testing::StatsForLevel(1));
    EXPECT_EQ(w.Config(), nullptr);
    EXPECT_EQ(w.Level(), 0);
    EXPECT_EQ(w.NextLevelExperience(), 0);
    bool levelled = true;
    w.GiveExperience(1000, levelled);
    EXPECT_FALSE(levelled);
    EXPECT_EQ(w.WarleadersStats(), Testing::StatsForLevel(1));
}

// A negative grant throws. A grant of 100 from 10 below the largest int stops at that largest
// value instead of overflowing.
TEST(Warleader, ExperienceNeverGoesDownNorWrapsAround) {
    Warleader w(Kingdom(), WarleaderData{std::numeric_limits<int>::max() - 10, 4, WarleaderId::Warleader1});
    bool levelled = false;
    EXPECT_THROW(w.GiveExperience(-1, levelled), std::invalid_argument);
    w.GiveExperience(100, levelled);
    EXPECT_EQ(w.Experience(), std::numeric_limits<int>::max());
}
