#include <cmath>
#include <cstddef>
#include <limits>

#include <gtest/gtest.h>

#include "units/skill_support.h"

using Torvane::Skills::QueryRoomFor;

namespace {

struct RoomCase {
    float radius;
    std::size_t room;
};

}  // namespace

TEST(QueryRoomForTest, RoomGrowsWithTheAreaAndStaysBounded) {
    const RoomCase cases[] = {
        {0.0f, 8},                                        // a point finds almost nothing
        {-3.0f, 8},                                       // a broken radius is not a size
        {std::numeric_limits<float>::quiet_NaN(), 8},
        {1.0f, 15},                                       // ceil(2 pi) + 8
        {3.0f, 65},                                       // ceil(18 pi) + 8
        {100.0f, 512},                                    // capped: a whole field is not reserved per unit
        {std::numeric_limits<float>::infinity(), 512},
    };
    for (const RoomCase& c : cases) EXPECT_EQ(QueryRoomFor(c.radius), c.room) << "radius " << c.radius;
}
