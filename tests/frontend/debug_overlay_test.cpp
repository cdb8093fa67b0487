/*
 * Checks the debug overlay's averaging of frame times and the text lines it builds from them, from
 * render statistics and from extra figures supplied by the game.
 */
#include "frontend/debug_overlay.h"

#include <gtest/gtest.h>

namespace Torvane::Frontend {
namespace {

TEST(DebugOverlay, AveragesOverTheLastFramesOnly) {
    DebugOverlay overlay;
    EXPECT_FALSE(overlay.visible());
    overlay.Toggle();
    EXPECT_TRUE(overlay.visible());
    EXPECT_EQ(overlay.averageFrameSeconds(), 0.0);  // nothing recorded: no division by zero
    for (std::size_t i = 0; i < DebugOverlay::kWindow; ++i) overlay.RecordFrame(1.0, 0.5);
    // A second full window pushes out the 1.0 s frames. Any left over would lift the average above
    // 0.02, which gives 1 / 0.02 = 50 FPS.
    for (std::size_t i = 0; i < DebugOverlay::kWindow; ++i) overlay.RecordFrame(0.02, 0.004);
    EXPECT_NEAR(overlay.averageFrameSeconds(), 0.02, 1e-9);
    RenderStats stats;
    stats.drawCalls = 12;
    stats.renderers = 34;
    const auto lines = overlay.Lines(stats, 56);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "FPS 50.0");
    EXPECT_EQ(lines[1], "frame 20.00 ms");
    EXPECT_EQ(lines[2], "simulation 4.00 ms");
    EXPECT_EQ(lines[4], "objects 56  renderers 34");
    EXPECT_NE(lines[5].find("draw calls 12"), std::string::npos);
}

}  // namespace
}  // namespace Torvane::Frontend

namespace Torvane::Frontend {
namespace {

TEST(DebugOverlay, TheGamesFiguresFollowTwoToALine) {
    DebugOverlay overlay;
    // The plain output serves as a baseline, so the test does not depend on how many standard
    // lines there are.
    const auto plain = overlay.Lines({}, 0);
    const auto lines =
        overlay.Lines({}, 0, {{"units Team1", 12}, {"units Team2", 9}, {"projectiles", 4}});
    // Three figures at two per line need two lines, the odd one standing alone.
    ASSERT_EQ(lines.size(), plain.size() + 2);
    EXPECT_EQ(lines[plain.size()], "units Team1 12  units Team2 9");
    EXPECT_EQ(lines[plain.size() + 1], "projectiles 4");
}

}  // namespace
}  // namespace Torvane::Frontend
