#pragma once

#include <cstddef>

namespace Torvane::Bench {

/// Heap allocations made through the global operator new since the program started.
/// Every benchmark executable links the counting replacement.
std::size_t HeapAllocations();

}  // namespace Torvane::Bench
