/*
 * Checks a static registry of named figures whose readers are called when the figures are read,
 * not when they are added. A figure is tied to an owner and disappears with it, and adding a name
 * again keeps its place. The registry outlives a test, so the fixture clears it before and after.
 */
#include "engine/core/debug_counters.h"

#include <gtest/gtest.h>

namespace Torvane::Engine {
namespace {

using Figures = std::vector<DebugCounters::Figure>;

class DebugCountersTest : public ::testing::Test {
protected:
    void SetUp() override { DebugCounters::Clear(); }
    void TearDown() override { DebugCounters::Clear(); }
};

TEST_F(DebugCountersTest, FiguresAreReadWhenAskedInTheOrderTheyCame) {
    auto owner = std::make_shared<int>(0);
    int units = 3;
    DebugCounters::Add("units", [&units] { return units; }, owner);
    DebugCounters::Add("shots", [] { return 7; }, owner);
    EXPECT_EQ(DebugCounters::Read(), (Figures{{"units", 3}, {"shots", 7}}));
    units = 5;
    EXPECT_EQ(DebugCounters::Read(), (Figures{{"units", 5}, {"shots", 7}}));

    DebugCounters::Add("units", [] { return 9; }, owner);  // a new reader, same place
    EXPECT_EQ(DebugCounters::Read(), (Figures{{"units", 9}, {"shots", 7}}));
    DebugCounters::Remove("units");
    EXPECT_EQ(DebugCounters::Read(), (Figures{{"shots", 7}}));
}

TEST_F(DebugCountersTest, AFigureGoesWithItsOwnerAndIsNotReadAfter) {
    auto kept = std::make_shared<int>(0);
    auto gone = std::make_shared<int>(0);
    bool readAfterGone = false;
    DebugCounters::Add("kept", [] { return 1; }, kept);
    // The owner is captured by reference: a copied shared_ptr inside the reader would keep it
    // alive, and the figure would never go. A reader called after the reset would see null and
    // raise the flag.
    DebugCounters::Add("gone", [&readAfterGone, &gone] {
        readAfterGone = !gone;
        return 2;
    }, gone);
    gone.reset();
    EXPECT_EQ(DebugCounters::Read(), (Figures{{"kept", 1}}));
    EXPECT_FALSE(readAfterGone);
}

}  // namespace
}  // namespace Torvane::Engine
