/*
 * Files ids into hashed buckets by the ground cells their bounds cover, and takes them out again.
 * RangeOf turns bounds into a cell range, which Insert and Remove then walk alike. No range is
 * remembered here, so the caller must give Remove the same one it gave Insert.
 */
#include "engine/physics/physics_grid.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace Torvane::Engine {

namespace {
// Far enough for any battlefield, small enough that cell arithmetic cannot overflow.
constexpr float kCellLimit = 1.0e8f;

bool Finite(const Bounds& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.z) && std::isfinite(b.max.x) && std::isfinite(b.max.z);
}
}  // namespace

PhysicsGrid::PhysicsGrid() : buckets_(kBucketCount) {}

void PhysicsGrid::SetCellSize(float size) {
    if (!std::isfinite(size) || size <= 0.0f)
        throw std::invalid_argument(fmt::format("PhysicsGrid::SetCellSize: size must be positive and finite, got {}", size));
    cellSize_ = size;
    Clear();
}

int PhysicsGrid::CellOf(float v) const {
    // floor rather than a plain cast keeps cells even across zero: with size 4, -0.5 falls in cell
    // -1 and 0.5 in cell 0. Clamping comes first because casting a float outside int's range is
    // undefined.
    float c = std::floor(v / cellSize_);
    return static_cast<int>(std::clamp(c, -kCellLimit, kCellLimit));
}

PhysicsGrid::CellRange PhysicsGrid::RangeOf(const Bounds& b) const {
    CellRange r;
    if (!Finite(b)) {
        r.oversized = true;
        return r;
    }
    r.x0 = CellOf(b.min.x);
    r.z0 = CellOf(b.min.z);
    r.x1 = CellOf(b.max.x);
    r.z1 = CellOf(b.max.z);
    r.oversized = r.cellCount() > kMaxCells;
    return r;
}

void PhysicsGrid::Insert(std::uint32_t id, const CellRange& r) {
    if (r.oversized) {
        oversized_.push_back(id);
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) buckets_[Hash(x, z)].push_back(id);
}

void PhysicsGrid::Remove(std::uint32_t id, const CellRange& r) {
    auto drop = [id](std::vector<std::uint32_t>& v) {
        auto it = std::find(v.begin(), v.end(), id);
        if (it == v.end()) return;
        *it = v.back();
        v.pop_back();
    };
    if (r.oversized) {
        drop(oversized_);
        return;
    }
    // Two cells of a range may share a bucket, which then holds the id twice; dropping one copy
    // per cell undoes just what Insert did.
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) drop(buckets_[Hash(x, z)]);
}

void PhysicsGrid::Clear() {
    for (auto& bucket : buckets_) bucket.clear();
    oversized_.clear();
}

}  // namespace Torvane::Engine
