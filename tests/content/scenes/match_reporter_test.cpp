/*
 * Checks the JSON text a match report turns into, and the parsing of race names for the duel
 * launcher. The report is filled by hand, written with ToJson and parsed back, so that field
 * order, rounding and number formatting are tested on the actual text.
 */
#include "content/scenes/match_reporter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/scenes/duel_launcher.h"

namespace Torvane {
namespace {

TEST(MatchReport, JsonHoldsEveryFieldInOrderWithBothSides) {
    Content::MatchReport report;
    report.winner = "player";
    report.endedBy = "clock";
    report.simulatedSeconds = 179.98333;
    report.frames = 10799;
    report.wallSeconds = 0.61234;
    report.stateHash = 0x00ab;
    // Filled by position: race, buildings placed, units spawned, units lost, gold earned, spells
    // cast. Reordering the struct's fields would silently shift these values.
    report.player = {"Kingdom", 5, 32, 8, 626, 4};
    report.opponent = {"Immortals", 3, 14, 14, 484, 0};
    report.ratingBefore = 25;
    report.ratingAfter = 50;
    report.experienceGained = 125;

    // The ordered variant keeps keys as they stand in the text. Plain nlohmann::json sorts them,
    // which would make the order check below meaningless.
    const auto json = nlohmann::ordered_json::parse(report.ToJson());
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"winner", "endedBy", "simulatedSeconds", "frames", "wallSeconds",
                                              "stateHash", "player", "opponent", "ratingBefore", "ratingAfter",
                                              "experienceGained"}));
    EXPECT_EQ(json["winner"], "player");
    EXPECT_EQ(json["endedBy"], "clock");
    // Seconds are written with three decimals, so 179.98333 becomes 179.983.
    EXPECT_DOUBLE_EQ(json["simulatedSeconds"].get<double>(), 179.983);
    EXPECT_EQ(json["frames"], 10799);
    EXPECT_EQ(json["stateHash"], "00000000000000ab");  // fixed width: reports compare as text
    EXPECT_EQ(json["player"]["race"], "Kingdom");
    EXPECT_EQ(json["player"]["buildingsPlaced"], 5);
    EXPECT_EQ(json["player"]["unitsSpawned"], 32);
    EXPECT_EQ(json["player"]["unitsLost"], 8);
    EXPECT_EQ(json["player"]["goldEarned"], 626);
    EXPECT_EQ(json["player"]["spellsCast"], 4);
    EXPECT_EQ(json["opponent"]["race"], "Immortals");
    EXPECT_EQ(json["opponent"]["unitsLost"], 14);
    EXPECT_EQ(json["ratingAfter"], 50);
    EXPECT_EQ(json["experienceGained"], 125);
}

TEST(MatchReport, AReportNeverFilledInIsALossByAbort) {
    // A default-constructed report must already read as a lost, aborted match, so a run that stops
    // before filling it in is not taken for a win. Key order plays no part here, so plain json is
    // enough.
    const auto json = nlohmann::json::parse(Content::MatchReport{}.ToJson());
    EXPECT_EQ(json["winner"], "opponent");
    EXPECT_EQ(json["endedBy"], "abort");
}

TEST(DuelLauncher, OnlyTheTwoRacesNamesAreRaces) {
    EXPECT_EQ(Content::DuelLauncher::ParseRace("Kingdom"), Race::Kingdom);
    EXPECT_EQ(Content::DuelLauncher::ParseRace("Immortals"), Race::Immortals);
    // Near misses as well as unknown words: wrong case, a trailing space and the empty string are
    // refused, so the whole text must match exactly.
    for (const char* text : {"", "kingdom", "None", "Immortals ", "Elves"})
        EXPECT_EQ(Content::DuelLauncher::ParseRace(text), std::nullopt) << text;
}

}  // namespace
}  // namespace Torvane
