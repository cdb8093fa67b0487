#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "units/i_damageable.h"

namespace Torvane {

/// Distance in the ground plane (x and z only); the radius queries measure with it.
inline float HorizontalDistance(Engine::Vector3 a, Engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

/// A uniform x-z grid over one registry list, so nearest and radius queries look at the
/// cells around the point instead of the whole list.
///
/// The grid files each entry by where it stood at the last Rebuild; the queries measure
/// the entries' live positions and cull cells with a margin of kSlack, so the answers are
/// those of a full scan of the list as long as no entry has moved more than kSlack since
/// the rebuild (the registry rebuilds at the first query of every frame and after every
/// change of the list). Answers refer to list indexes. Steady state allocates nothing.
class UnitGrid {
public:
    static constexpr float kMinCellSize = 2.0f;
    static constexpr float kMaxCellSize = 16.0f;
    static constexpr float kEntriesPerCell = 3.0f;  // the cell size follows the crowd's density
    static constexpr float kSlack = 2.0f;          // movement since the rebuild the grid tolerates
    static constexpr float kNearestBound = 100.0f; // only distances below it are ever found
    static constexpr int kMaxCellsPerSide = 128;   // wider spreads get larger cells
    static constexpr std::size_t kLinearBelow = 24; // shorter lists are scanned; a grid does not pay

    /// Files every live entry by its current position.
    void Rebuild(std::span<const Engine::Ref<IDamageable>> entries);

    /// Index of the entry whose ViewTransform is nearest to `point` (3D), among distances
    /// below 100; ties to the lower index; -1 when none or when the nearest lies beyond
    /// maxDistance. AirUnit entries are skipped when `ignoreAir`.
    int Nearest(std::span<const Engine::Ref<IDamageable>> entries, Engine::Vector3 point, float maxDistance,
                bool ignoreAir) const;
    /// Appends, in list order, every entry within `radius` of `point` in the ground plane,
    /// boundary included.
    void InRadius(std::span<const Engine::Ref<IDamageable>> entries, Engine::Vector3 point, float radius,
                  bool ignoreAir, std::vector<IDamageable*>& out) const;

    /// The full scans the grid must agree with.
    static int LinearNearest(std::span<const Engine::Ref<IDamageable>> entries, Engine::Vector3 point,
                             float maxDistance, bool ignoreAir);
    static void LinearInRadius(std::span<const Engine::Ref<IDamageable>> entries, Engine::Vector3 point,
                               float radius, bool ignoreAir, std::vector<IDamageable*>& out);

private:
    struct Item {
        int index;          // into the list
        Engine::Vector3 at; // where it stood at the rebuild; culls before the live position is read
    };

    bool CellOf(Engine::Vector3 point, long& cx, long& cz) const;

    bool linear = true;  // a short list: the queries scan it
    float minX = 0.0f;
    float minZ = 0.0f;
    float cellSize = kMaxCellSize;
    long nx = 0;
    long nz = 0;
    std::vector<int> cellStart;    // nx * nz + 1 offsets into items, by cell
    std::vector<Item> items;       // by cell, list order within a cell
    std::vector<int> unplaced;     // entries at non-finite places, always looked at
    std::vector<long> cellOfEntry; // scratch of Rebuild
    std::vector<Engine::Vector3> placedAt;  // scratch of Rebuild
    mutable std::vector<int> found;  // scratch of InRadius
};

}  // namespace Torvane
