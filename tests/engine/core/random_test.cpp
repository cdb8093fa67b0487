/*
 * Checks the shared random generator: its exact output for a seed, its restart on reset, and how
 * raw 32-bit draws map to int and float ranges. Integer ranges include the first bound and exclude
 * the second, while float ranges include both. The fixture resets the generator around each test,
 * so the sampled checks see the same draws on every run and do not fail by chance.
 */
#include "engine/core/random.h"

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace Torvane::Engine {
namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Reset(); }
    void TearDown() override { Random::Reset(); }
};

// The generator is part of the game's determinism: a change of algorithm or seeding changes
// every seeded match, so the first draws for a seed are pinned here.
TEST_F(RandomTest, SeedGivesPinnedSequence) {
    Random::InitState(12345);
    std::array<std::uint32_t, 4> raw{};
    for (auto& r : raw) r = Random::NextUInt();
    EXPECT_EQ(raw, (std::array<std::uint32_t, 4>{2314518269u, 2498321016u, 2055377852u, 4042509560u}));
    // Seeding again makes the int draws start from the raw values above. They agree with scaling
    // by 100 / 2^32: 2314518269 gives 53.9, so 53, and 2498321016 gives 58.2, so 58.
    Random::InitState(12345);
    std::array<int, 6> ints{};
    for (auto& i : ints) i = Random::Range(0, 100);
    EXPECT_EQ(ints, (std::array<int, 6>{53, 58, 47, 94, 29, 11}));
}

TEST_F(RandomTest, SameSeedSameDrawsDifferentSeedDifferentDraws) {
    auto draw = [](int seed) {
        Random::InitState(seed);
        std::vector<std::uint32_t> v;
        for (int i = 0; i < 16; ++i) v.push_back(Random::NextUInt());
        return v;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
    // Neighbouring seeds around zero, including a negative one, must not collapse into the same
    // sequence.
    EXPECT_NE(draw(0), draw(-1));
}

TEST_F(RandomTest, ResetRestartsTheStartUpSequence) {
    const std::uint32_t first = Random::NextUInt();
    Random::NextUInt();
    Random::Reset();
    EXPECT_EQ(Random::NextUInt(), first);
}

TEST_F(RandomTest, IntRangeStaysInBoundsAndReachesBothEnds) {
    struct Case {
        int min, max;
    };
    // {0, 1} and {5, 6} hold a single value each. The widest case has 100 values for 2000 draws,
    // about 20 hits apiece, enough to expect every slot to be filled.
    const Case cases[] = {{0, 1}, {0, 2}, {-3, 4}, {5, 6}, {-10, -7}, {0, 100}};
    for (const Case& c : cases) {
        std::vector<bool> seen(static_cast<std::size_t>(c.max - c.min), false);
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            seen[static_cast<std::size_t>(v - c.min)] = true;
        }
        for (std::size_t k = 0; k < seen.size(); ++k)
            EXPECT_TRUE(seen[k]) << "never drew " << c.min + static_cast<int>(k) << " in " << c.min << ".." << c.max;
    }
}

TEST_F(RandomTest, IntRangeEdgeBounds) {
    // The half-open range is empty here; the result is the bound itself.
    EXPECT_EQ(Random::Range(4, 4), 4);
    for (int i = 0; i < 200; ++i) {
        // The span is 2^32 - 1, which does not fit in an int, so computing max - min in int would
        // overflow.
        const int full = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(full, INT_MAX);
        // The first bound stays the included one when the bounds are reversed, so the possible
        // results are 3, 4 and 5.
        const int reversed = Random::Range(5, 2);  // (2, 5]
        EXPECT_GT(reversed, 2);
        EXPECT_LE(reversed, 5);
    }
}

TEST_F(RandomTest, FloatMappingIncludesBothEnds) {
    EXPECT_EQ(Random::UnitFromBits(0u), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFu), 0.0f);  // only the top 24 bits count
    // Its top 24 bits are 0xFFFFFE, one below the maximum, so the result must stay just under 1.
    EXPECT_LT(Random::UnitFromBits(0xFFFFFEFFu), 1.0f);
}

TEST_F(RandomTest, FloatRangeStaysWithinInclusiveBounds) {
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = Random::Range(-2.5f, 7.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 7.0f);
        // The upper bound is the next float after 1, so there is no value between the two and any
        // rounding error would show as a result out of range.
        const float tiny = Random::Range(1.0f, 1.0000001f);
        ASSERT_GE(tiny, 1.0f);
        ASSERT_LE(tiny, 1.0000001f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
}  // namespace Torvane::Engine
