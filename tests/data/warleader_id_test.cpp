/*
 * Checks the mapping between races and warleader ids in both directions, including the fallbacks:
 * Race::None gives Warleader2, and an id outside the enum gives Immortals.
 */
#include "data/warleader_id.h"

#include <gtest/gtest.h>

using namespace Torvane;
using namespace Torvane::Warleaders;

TEST(WarleaderId, RaceMapping) {
    EXPECT_EQ(WarleaderIdOf(Race::Kingdom), WarleaderId::Warleader1);
    EXPECT_EQ(WarleaderIdOf(Race::Immortals), WarleaderId::Warleader2);
    EXPECT_EQ(WarleaderIdOf(Race::None), WarleaderId::Warleader2);
    EXPECT_EQ(RaceOf(WarleaderId::Warleader1), Race::Kingdom);
    EXPECT_EQ(RaceOf(WarleaderId::Warleader2), Race::Immortals);
    EXPECT_EQ(RaceOf(static_cast<WarleaderId>(7)), Race::Immortals);
}
