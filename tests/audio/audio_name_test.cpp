/*
 * Pins the text and order of the AudioName values, so renaming, moving or adding one fails here
 * until the table is brought into line.
 */
#include "audio/audio_name.h"

#include <iterator>

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The names show up in the log ("Invalid song: MenuTheme2"), so they are part of the contract.
TEST(AudioName, NamesMatchTheirValues) {
    const char* expected[] = {"MenuTheme1",     "MenuTheme2",   "MenuTheme3",           "BattleTheme1",
                              "BattleTheme2",   "BattleTheme3", "BuildingUpgrade",      "TakeBuilding",
                              "GoldForKill",    "Click",        "BookStartResearching", "BookResearched",
                              "BattleBegins",   "BuildFailure", "BuildSucsesfull",      "Win",
                              "Loose",          "SellBuilding", "CastleDestroyed",      "UnitSpawn",
                              "CastleShoot",    "MeteorSound",  "ThunderSound",         "IceSound",
                              "TalantGenerated"};
    // Stops the build when the table and the enum differ in length, so the loop below cannot read
    // past the table.
    static_assert(std::size(expected) == kAudioNameCount);
    for (int v = 0; v < kAudioNameCount; ++v) EXPECT_EQ(ToString(static_cast<AudioName>(v)), expected[v]) << v;
    // Values outside the enum come back as their number: 25 is one past the last name, and -3 lies
    // below the first.
    EXPECT_EQ(ToString(static_cast<AudioName>(kAudioNameCount)), "25");
    EXPECT_EQ(ToString(static_cast<AudioName>(-3)), "-3");
}

TEST(AudioName, OnlyTheFirstSixAreThemes) {
    // Values 0 to 5 are the three menu themes and the three battle themes.
    for (int v = 0; v < kAudioNameCount; ++v) EXPECT_EQ(IsTheme(static_cast<AudioName>(v)), v <= 5) << v;
}

}  // namespace
}  // namespace Torvane
