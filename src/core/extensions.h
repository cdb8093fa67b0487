#pragma once

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/core/random.h"

namespace Torvane::Extensions {

/// Shuffles a random-access list in place: for each index i from the first to the
/// second-to-last, swaps element i with one drawn uniformly from i to the end (through Random).
template <typename List>
void RandomShuffle(List& list) {
    const std::size_t size = list.size();
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::invalid_argument("Extensions.RandomShuffle: list is too long");
    const int count = static_cast<int>(size);
    for (int i = 0; i < count - 1; ++i) {
        const int j = Engine::Random::Range(i, count);
        using std::swap;
        swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

}  // namespace Torvane::Extensions
