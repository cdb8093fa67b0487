#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/math/ray.h"
#include "engine/physics/physics_shape.h"

namespace Torvane::Engine {

/// A uniform grid over the ground plane (x and z; height is ignored, the battlefield is
/// flat) that keeps collider ids by the cells their bounds cover. Cells hash into a fixed
/// table of buckets, so the grid needs no extent and never grows with the world; a bucket
/// may hold ids from distant cells, so callers test what they get and skip repeats.
/// Colliders spanning more than kMaxCells cells, or with bounds that are not finite, go to
/// an "oversized" list that every query visits.
class PhysicsGrid {
public:
    static constexpr float kDefaultCellSize = 4.0f;
    static constexpr int kBucketCount = 4096;  // power of two
    static constexpr long long kMaxCells = 256;

    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        bool oversized = false;
        bool operator==(const CellRange&) const = default;
        long long cellCount() const {
            return static_cast<long long>(x1 - x0 + 1) * static_cast<long long>(z1 - z0 + 1);
        }
    };

    PhysicsGrid();

    float cellSize() const { return cellSize_; }
    /// Positive and finite. Empties the grid: the caller inserts everything again.
    void SetCellSize(float size);

    CellRange RangeOf(const Bounds& bounds) const;
    void Insert(std::uint32_t id, const CellRange& range);
    void Remove(std::uint32_t id, const CellRange& range);
    void Clear();

    const std::vector<std::uint32_t>& oversized() const { return oversized_; }

    /// Calls f(id) for each id in the buckets the range covers, oversized ids included.
    /// Ids may repeat.
    template <typename F>
    void ForEachInRange(const CellRange& range, F&& f) const;

    /// Walks the cells under the ray from distance t0 to t1 (finite) in order and calls
    /// f(bucket, tExit) with each cell's bucket and the distance at which the ray leaves
    /// that cell; f returns false to stop. Oversized ids are not visited.
    template <typename F>
    void VisitRay(const Ray& ray, float t0, float t1, F&& f) const;

private:
    static std::uint32_t Hash(int x, int z) {
        auto ux = static_cast<std::uint32_t>(x), uz = static_cast<std::uint32_t>(z);
        return (ux * 73856093u ^ uz * 19349663u) & (kBucketCount - 1);
    }
    int CellOf(float v) const;

    float cellSize_ = kDefaultCellSize;
    std::vector<std::vector<std::uint32_t>> buckets_;
    std::vector<std::uint32_t> oversized_;
};

template <typename F>
void PhysicsGrid::ForEachInRange(const CellRange& range, F&& f) const {
    for (std::uint32_t id : oversized_) f(id);
    if (range.oversized || range.cellCount() >= kBucketCount) {
        for (const auto& bucket : buckets_)
            for (std::uint32_t id : bucket) f(id);
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x)
        for (int z = range.z0; z <= range.z1; ++z)
            for (std::uint32_t id : buckets_[Hash(x, z)]) f(id);
}

template <typename F>
void PhysicsGrid::VisitRay(const Ray& ray, float t0, float t1, F&& f) const {
    const Vector3 d = ray.direction();
    const Vector3 start = ray.GetPoint(t0), end = ray.GetPoint(t1);
    int cx = CellOf(start.x), cz = CellOf(start.z);
    const int ex = CellOf(end.x), ez = CellOf(end.z);
    const int stepX = d.x > 0.0f ? 1 : -1, stepZ = d.z > 0.0f ? 1 : -1;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const bool movesX = std::fabs(d.x) > 1e-9f, movesZ = std::fabs(d.z) > 1e-9f;
    const float deltaX = movesX ? cellSize_ / std::fabs(d.x) : kInf;
    const float deltaZ = movesZ ? cellSize_ / std::fabs(d.z) : kInf;
    float nextX = kInf, nextZ = kInf;
    if (movesX) nextX = ((static_cast<float>(cx + (stepX > 0 ? 1 : 0)) * cellSize_) - ray.origin().x) / d.x;
    if (movesZ) nextZ = ((static_cast<float>(cz + (stepZ > 0 ? 1 : 0)) * cellSize_) - ray.origin().z) / d.z;
    // Float rounding may put the end a cell off the walk; the step budget ends it anyway.
    long long steps = std::llabs(static_cast<long long>(ex) - cx) + std::llabs(static_cast<long long>(ez) - cz) + 2;
    for (; steps > 0; --steps) {
        float exit = std::min({nextX, nextZ, t1});
        if (!f(buckets_[Hash(cx, cz)], exit) || exit >= t1) return;
        if (nextX < nextZ) {
            cx += stepX;
            nextX += deltaX;
        } else {
            cz += stepZ;
            nextZ += deltaZ;
        }
    }
}

}  // namespace Torvane::Engine
