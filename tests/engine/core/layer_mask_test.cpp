/*
 * Checks the fixed table between layer names and numbers, in both directions, and the bit masks
 * built from it. Lookups treat an unknown name or number as a normal answer, -1 or an empty
 * string, whereas building a mask from an unknown name logs an error and carries on with the rest.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/layer_mask.h"

using namespace Torvane::Engine;

namespace {

TEST(LayerMask, NamedLayerTable) {
    struct Row {
        const char* name;
        int layer;
    };
    const std::vector<Row> table = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5},
        {"BuildingArea", 8}, {"Map", 9}, {"Team1", 11}, {"Team2", 12},
    };
    for (const auto& row : table) {
        EXPECT_EQ(LayerMask::NameToLayer(row.name), row.layer) << row.name;
        EXPECT_EQ(LayerMask::LayerToName(row.layer), row.name) << row.layer;
    }
}

TEST(LayerMask, UnknownNamesAndNumbersAnswerNone) {
    LogCapture log;
    EXPECT_EQ(LayerMask::NameToLayer("Team3"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("team1"), -1);  // names are exact
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // 3 lies inside the valid range but has no name, while -1 and 32 lie outside it; the answer is
    // the same.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_TRUE(log.Errors().empty());  // "none" is an answer, not an error
}

TEST(LayerMask, GetMaskCombinesAndLogsUnknownNames) {
    EXPECT_EQ(LayerMask::GetMask("Team1").value, 1 << 11);
    EXPECT_EQ(LayerMask::GetMask("Team1", "Team2").value, (1 << 11) | (1 << 12));
    EXPECT_EQ(LayerMask::GetMask({"Default", "Map"}).value, 1 | (1 << 9));
    LogCapture log;
    // Keeps the expected error out of the test output; the capture still receives it.
    Debug::SetEcho(false);
    // The misspelt name adds no bit, so the result is Team2's bit alone, 1 << 12 = 4096.
    EXPECT_EQ(LayerMask::GetMask("Team2", "Tem1").value, 1 << 12);
    Debug::SetEcho(true);
    EXPECT_TRUE(log.HasError("no layer is named 'Tem1'"));
}

TEST(LayerMask, ContainsOnlyLayersInRange) {
    // Sets all 32 bits, so the refusals of 32 and -1 below must come from a range check. Shifting
    // a 32-bit value by either amount would be undefined.
    LayerMask all(~0);
    EXPECT_TRUE(all.Contains(0));
    EXPECT_TRUE(all.Contains(31));
    EXPECT_FALSE(all.Contains(32));
    EXPECT_FALSE(all.Contains(-1));
    LayerMask teams = LayerMask::GetMask("Team1", "Team2");
    EXPECT_TRUE(teams.Contains(12));
    EXPECT_FALSE(teams.Contains(13));
}

}  // namespace
