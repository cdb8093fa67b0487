/*
 * Hands out life slots and takes them back, raising a slot's generation before its index is reused
 * so that handles to the earlier holder read as dead.
 */
#include "engine/core/ref.h"

namespace Torvane::Engine {

LifeHandle LifeTable::Acquire() {
    if (!free_.empty()) {
        std::uint32_t index = free_.back();
        free_.pop_back();
        return {index, generations_[index]};
    }
    generations_.push_back(1);
    return {static_cast<std::uint32_t>(generations_.size() - 1), 1};
}

void LifeTable::Release(LifeHandle handle) {
    // A second release of the same handle stops here, so an index is not queued twice.
    if (!IsAlive(handle) || handle.index == 0) return;
    ++generations_[handle.index];
    free_.push_back(handle.index);
}

}  // namespace Torvane::Engine
