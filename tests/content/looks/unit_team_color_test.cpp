/*
 * Measures how far apart the two team colours are from each other and from the grass, for normal
 * sight and three simulated colour deficiencies, and checks that the colour-safe setting switches
 * the pair ColorOf returns. Closest reduces a pair to its worst distance, which is held against
 * kApart.
 */
#include "content/looks/unit_team_color.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "support/colour_vision.h"

using namespace Torvane;
using Torvane::Content::UnitTeamColor;
using Torvane::Engine::Color;
using Torvane::Testing::Vision;

namespace {

// The battlefield's two halves (the sandbox's grass).
constexpr Color kGrass[] = {{0.36f, 0.62f, 0.3f, 1.0f}, {0.42f, 0.6f, 0.28f, 1.0f}};
// Paired by index with kVisionNames, which labels failures.
constexpr Vision kVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};
constexpr const char* kVisionNames[] = {"normal", "protanopia", "deuteranopia", "tritanopia"};
constexpr float kApart = 30.0f;  // CIELAB distance: plainly different at a glance

// The smallest distance decides: 45 between the teams but 28 from one team to a grass gives 28,
// under the threshold.
float Closest(Color team1, Color team2, Vision vision) {
    using Testing::DeltaE;
    using Testing::Simulate;
    const Color a = Simulate(team1, vision), b = Simulate(team2, vision);
    float closest = DeltaE(a, b);
    for (Color grass : kGrass) {
        const Color g = Simulate(grass, vision);
        closest = std::min({closest, DeltaE(a, g), DeltaE(b, g)});
    }
    return closest;
}

TEST(UnitTeamColorTest, TheSafePairStaysApartFromEachOtherAndTheGrassUnderEverySimulation) {
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(Closest(UnitTeamColor::kSafeTeam1Color, UnitTeamColor::kSafeTeam2Color, kVisions[i]), kApart)
            << kVisionNames[i];
    // Why the setting exists: the usual red falls onto the grass without red cones.
    EXPECT_LT(Closest(UnitTeamColor::kTeam1Color, UnitTeamColor::kTeam2Color, Vision::Protanopia), kApart);
}

TEST(UnitTeamColorTest, TheSettingPicksThePairTheSidesArePaintedIn) {
    UnitTeamColor::SetColourSafe(true);
    EXPECT_EQ(UnitTeamColor::ColorOf(Team::Team1), UnitTeamColor::kSafeTeam1Color);
    EXPECT_EQ(UnitTeamColor::ColorOf(Team::Team2), UnitTeamColor::kSafeTeam2Color);
    // The setting is static and outlives the test, so it is left off again.
    UnitTeamColor::SetColourSafe(false);
    EXPECT_EQ(UnitTeamColor::ColorOf(Team::Team2), UnitTeamColor::kTeam2Color);
}

}  // namespace
