/*
 * Fixes how RandomShuffle consumes the shared Random generator: which permutation a seed gives,
 * which draws are made and how many. The generator is global, so the fixture resets it around each
 * test, and comparisons reseed it before each run.
 */
#include "core/extensions.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace Torvane {
namespace {

using Engine::Random;

class RandomShuffleTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Reset(); }
    void TearDown() override { Random::Reset(); }
};

TEST_F(RandomShuffleTest, FixedSeedGivesFixedPermutation) {
    std::vector<int> list(8);
    std::iota(list.begin(), list.end(), 0);
    Random::InitState(42);
    Extensions::RandomShuffle(list);
    // Any change to the generator or to the order of draws alters this result, and with it every
    // shuffle that depends on a seed.
    EXPECT_EQ(list, (std::vector<int>{3, 7, 2, 5, 6, 4, 1, 0}));
}

// Index i swaps with a draw from [i, count), for i up to count - 2: the same draws made by
// hand give the same permutation.
TEST_F(RandomShuffleTest, SwapsEachIndexWithADrawFromItToTheEnd) {
    std::vector<std::string> list{"a", "b", "c", "d", "e", "f"};
    std::vector<std::string> expected = list;
    Random::InitState(9);
    for (int i = 0; i + 1 < static_cast<int>(expected.size()); ++i)
        std::swap(expected[static_cast<std::size_t>(i)],
                  expected[static_cast<std::size_t>(Random::Range(i, static_cast<int>(expected.size())))]);
    // Six elements take five draws, for i from 0 to 4. If the shuffle made one more or one fewer,
    // its following number would differ from this one.
    const std::uint32_t nextAfterManual = Random::NextUInt();

    Random::InitState(9);
    Extensions::RandomShuffle(list);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(Random::NextUInt(), nextAfterManual);  // no extra draw
}

TEST_F(RandomShuffleTest, ShortListsDrawNothing) {
    Random::InitState(3);
    const std::uint32_t first = Random::NextUInt();
    // Neither size has a second element to swap with, so the generator must still give its first
    // number afterwards.
    for (std::size_t size : {0u, 1u}) {
        std::vector<int> list(size, 5);
        Random::InitState(3);
        Extensions::RandomShuffle(list);
        EXPECT_EQ(list, std::vector<int>(size, 5));
        EXPECT_EQ(Random::NextUInt(), first);
    }
}

TEST_F(RandomShuffleTest, KeepsEveryElement) {
    std::vector<int> list(50);
    std::iota(list.begin(), list.end(), 0);
    Extensions::RandomShuffle(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> original(50);
    std::iota(original.begin(), original.end(), 0);
    EXPECT_EQ(sorted, original);
    // The sorted comparison alone would also pass for a shuffle that did nothing.
    EXPECT_NE(list, original);
}

}  // namespace
}  // namespace Torvane
