/*
 * Turns records into JSON text and back, using two nested records that cover the supported field
 * types. TORVANE_JSON_RECORD lists the fields, and ToJson, FromJson, FromJsonOverwrite and
 * TryFromJson work from that list. Reading is lenient about missing and unknown fields but strict
 * about types and ranges. A failed read must name the place of the error and leave the target
 * record as it was.
 */
#include "engine/storage/json_utility.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using namespace Torvane::Engine;

namespace {

// The numbers are what gets stored, so changing one would change the meaning of saved text. Names
// such as "Ghost" are refused on reading.
enum class Kind { Skeleton = 0, Ghost = 1, Death = 2 };

struct WarleaderData {
    int Experience = 0;
    int Level = 1;
    Kind Id = Kind::Skeleton;
};
TORVANE_JSON_RECORD(WarleaderData, Experience, Level, Id)

struct Progress {
    int Wins = 0;
    // The default is not empty, which lets the tests tell a missing field, which keeps 256, 256,
    // from an explicit empty list, which clears it.
    std::vector<int> Weights{256, 256};
    // The size is part of the type, so JSON must supply exactly 4 elements. Three are an error,
    // not a partial fill.
    std::array<int, 4> CardsTimeToOpen{};
    std::int64_t Ticks = 0;
    float Rate = 1.5f;
    bool Seen = false;
    std::string version = "0.1.0";
    std::vector<WarleaderData> Levels;
    WarleaderData Current;
};
// The order here is the order of the written text, which the first test compares character by
// character.
TORVANE_JSON_RECORD(Progress, Wins, Weights, CardsTimeToOpen, Ticks, Rate, Seen, version, Levels, Current)

bool operator==(const WarleaderData& a, const WarleaderData& b) {
    return a.Experience == b.Experience && a.Level == b.Level && a.Id == b.Id;
}
// Must cover every field, or the round trip test would miss a lost one. Rate is compared exactly,
// so the written digits have to restore the same float.
bool operator==(const Progress& a, const Progress& b) {
    return a.Wins == b.Wins && a.Weights == b.Weights && a.CardsTimeToOpen == b.CardsTimeToOpen &&
           a.Ticks == b.Ticks && a.Rate == b.Rate && a.Seen == b.Seen && a.version == b.version &&
           a.Levels == b.Levels && a.Current == b.Current;
}

}  // namespace

TEST(JsonUtility, WritesFieldsInDeclarationOrderWithEnumsAsIntegers) {
    Progress p;
    p.Wins = 3;
    p.Weights = {1, 2};
    p.CardsTimeToOpen = {0, -1, 30, 0};
    // Too large for 32 bits, and expected as plain digits without an exponent.
    p.Ticks = 638400000000000000;
    // Widened to double, 0.1f is about 0.10000000149. The expected text is 0.1, so the writer has
    // to use the short form for a float.
    p.Rate = 0.1f;
    p.Levels = {{10, 2, Kind::Death}};
    EXPECT_EQ(JsonUtility::ToJson(p),
              R"({"Wins":3,"Weights":[1,2],"CardsTimeToOpen":[0,-1,30,0],"Ticks":638400000000000000,"Rate":0.1,)"
              R"("Seen":false,"version":"0.1.0","Levels":[{"Experience":10,"Level":2,"Id":2}],)"
              R"("Current":{"Experience":0,"Level":1,"Id":0}})");
}

TEST(JsonUtility, RoundTripsNestedRecords) {
    Progress p;
    p.Wins = -7;
    // Has to come back empty although a new Progress starts with two weights, so reading must
    // replace the list and not append to it.
    p.Weights = {};
    p.CardsTimeToOpen = {1, 2, 3, 4};
    // The lowest 64-bit value, whose magnitude does not fit in a positive int64.
    p.Ticks = INT64_MIN;
    p.Rate = 3.14159f;
    p.Seen = true;
    p.version = "quote \" slash \\ and ünïcode";
    p.Levels = {{1, 1, Kind::Ghost}, {2000000000, 7, Kind::Death}};
    p.Current = {5, 5, Kind::Ghost};
    EXPECT_EQ(JsonUtility::FromJson<Progress>(JsonUtility::ToJson(p)), p);
    // The layout chosen by the second argument must not affect what is read back.
    EXPECT_EQ(JsonUtility::FromJson<Progress>(JsonUtility::ToJson(p, true)), p);
}

TEST(JsonUtility, MissingFieldsKeepDefaultsAndUnknownFieldsAreIgnored) {
    // Current is given only in part: Level becomes 3 while Experience keeps its default, so
    // defaults hold inside nested records too.
    Progress p = JsonUtility::FromJson<Progress>(R"({"Wins":4,"Extra":{"deep":[1,2]},"Current":{"Level":3}})");
    EXPECT_EQ(p.Wins, 4);
    EXPECT_EQ(p.Weights, (std::vector<int>{256, 256}));
    EXPECT_EQ(p.version, "0.1.0");
    EXPECT_EQ(p.Current.Level, 3);
    EXPECT_EQ(p.Current.Experience, 0);
}

TEST(JsonUtility, AcceptsIntegralFloatsForIntegersAndIntegersForFloats) {
    // 3.0 has no fractional part and is accepted for an int, unlike 1.5 among the bad inputs
    // below.
    Progress p = JsonUtility::FromJson<Progress>(R"({"Wins":3.0,"Rate":2})");
    EXPECT_EQ(p.Wins, 3);
    EXPECT_EQ(p.Rate, 2.0f);
}

TEST(JsonUtility, OverwriteKeepsCurrentValuesOfMissingFields) {
    Progress p;
    p.Wins = 9;
    JsonUtility::FromJsonOverwrite(R"({"Seen":true})", p);
    EXPECT_EQ(p.Wins, 9);
    EXPECT_TRUE(p.Seen);
    // Wins is valid and stands before the bad Seen, so this fails if values are written into the
    // record as they are read.
    EXPECT_THROW(JsonUtility::FromJsonOverwrite(R"({"Wins":1,"Seen":3})", p), JsonError);
    EXPECT_EQ(p.Wins, 9) << "a failed read must not change the record";
}

TEST(JsonUtility, BadInputsThrowNamingTheField) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Paths join names with dots and indexes with brackets, as in Levels[1].Id. The range cases
    // differ in kind: 3000000000 is past the int maximum of 2147483647, 1e300 fits a double but
    // not a float, and the last number already fails in the parser.
    const Case cases[] = {
        {"", "malformed JSON"},
        {"{\"Wins\":", "malformed JSON"},
        {"{\"Wins\":1,}", "malformed JSON"},
        {"[1,2]", "JSON root: expected an object, got an array"},
        {"null", "JSON root: expected an object, got null"},
        {R"({"Wins":"3"})", "JSON field \"Wins\": expected an integer, got string \"3\""},
        {R"({"Wins":1.5})", "JSON field \"Wins\": expected an integer, got number 1.5"},
        {R"({"Wins":3000000000})", "JSON field \"Wins\": number 3000000000 out of range"},
        {R"({"Weights":[1,"x"]})", "JSON field \"Weights[1]\": expected an integer"},
        {R"({"Weights":{}})", "JSON field \"Weights\": expected an array, got an object"},
        {R"({"CardsTimeToOpen":[0,0,0]})", "JSON field \"CardsTimeToOpen\": expected an array of 4 elements, got 3"},
        {R"({"Levels":[{"Level":2},{"Id":"Ghost"}]})", "JSON field \"Levels[1].Id\": expected an integer"},
        {R"({"Current":{"Experience":true}})", "JSON field \"Current.Experience\": expected an integer, got true"},
        {R"({"Seen":1})", "JSON field \"Seen\": expected true or false, got number 1"},
        {R"({"version":7})", "JSON field \"version\": expected a string, got number 7"},
        {R"({"Rate":null})", "JSON field \"Rate\": expected a number, got null"},
        {R"({"Rate":1e300})", "JSON field \"Rate\": number out of range"},
        {R"({"Rate":11E444444444444444})", "malformed JSON: number overflow"},  // past any double
    };
    for (const Case& c : cases) {
        std::string error;
        Progress out;
        // Neither the default 0 nor a value from the inputs, so both a reset and a partial read
        // would show.
        out.Wins = 42;
        EXPECT_FALSE(JsonUtility::TryFromJson(c.text, out, &error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " gave: " << error;
        EXPECT_EQ(out.Wins, 42) << c.text;
        // The same text must fail through the throwing call as well.
        EXPECT_THROW(JsonUtility::FromJson<Progress>(c.text), JsonError) << c.text;
    }
}

TEST(JsonUtility, RefusesAbsurdNestingInsteadOfOverflowingTheStack) {
    std::string deep(100000, '[');
    std::string error;
    Progress out;
    // The text is also unfinished JSON, yet the error must speak of nesting, so the depth has to
    // be checked before the parser reaches the end.
    EXPECT_FALSE(JsonUtility::TryFromJson(deep, out, &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    // Brackets inside strings are text, not nesting.
    std::string text = R"({"version":")" + std::string(1000, '[') + R"("})";
    EXPECT_EQ(JsonUtility::FromJson<Progress>(text).version, std::string(1000, '['));
}
