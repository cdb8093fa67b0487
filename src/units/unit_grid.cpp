/*
 * Answers nearest-entry and in-radius queries on a list without measuring every entry, giving the
 * result a scan in list order would give. Rebuild sorts the entries into square cells on the
 * ground plane and stores their list indices and positions. Queries take the list again and look
 * those indices up in it, so it must be the same list in the same order. Stored positions only
 * rule entries out; live ones decide, which holds while no entry has moved more than kSlack since
 * Rebuild. Short lists and far or non-finite points go to the plain scan.
 */
#include "units/unit_grid.h"

#include <algorithm>
#include <limits>

#include "engine/core/transform.h"

namespace Torvane {

namespace {

// Cell coordinates beyond this are treated as "far from everything": the full scan answers.
constexpr double kFarCell = 1.0e6;

bool Finite(Engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Gives null for an emptied reference or an unwanted air unit. It does not ask whether the entry
// is alive, so dead entries still in the list can be returned.
IDamageable* Candidate(std::span<const Engine::Ref<IDamageable>> entries, int index, bool ignoreAir) {
    IDamageable* entry = entries[static_cast<std::size_t>(index)].Get();
    if (!entry) return nullptr;
    if (ignoreAir && entry->Type() == TargetType::AirUnit) return nullptr;
    return entry;
}

// Lexicographic (distance, index) minimum among distances below the bound: the same entry a
// scan in list order with a strict comparison keeps.
void Consider(int index, float distance, int& best, float& bestDistance) {
    // Written as a negated comparison so that a NaN distance is rejected too.
    if (!(distance < UnitGrid::kNearestBound)) return;
    // Cells are not visited in list order, so ties need the index: if entry 7 is seen first at
    // distance 5 and entry 3 later at 5, entry 3 replaces it.
    if (best < 0 || distance < bestDistance || (distance == bestDistance && index < best)) {
        best = index;
        bestDistance = distance;
    }
}

}  // namespace

int UnitGrid::LinearNearest(std::span<const Engine::Ref<IDamageable>> entries, Engine::Vector3 point,
                            float maxDistance, bool ignoreAir) {
    int best = -1;
    float bestDistance = kNearestBound;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        IDamageable* entry = Candidate(entries, static_cast<int>(i), ignoreAir);
        if (!entry) continue;
        const float distance = Engine::Vector3::Distance(point, entry->ViewTransform().position());
        if (distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    // The range is tested once at the end: if the nearest entry is too far, so are the others. An
    // entry exactly at maxDistance is accepted.
    if (best >= 0 && bestDistance > maxDistance) return -1;
    return best;
}

void UnitGrid::LinearInRadius(std::span<const Engine::Ref<IDamageable>> entries, Engine::Vector3 point, float radius,
                              bool ignoreAir, std::vector<IDamageable*>& out) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        IDamageable* entry = Candidate(entries, static_cast<int>(i), ignoreAir);
        if (entry && HorizontalDistance(point, entry->ViewTransform().position()) <= radius) out.push_back(entry);
    }
}

void UnitGrid::Rebuild(std::span<const Engine::Ref<IDamageable>> entries) {
    items.clear();
    unplaced.clear();
    nx = nz = 0;
    linear = entries.size() < kLinearBelow;
    if (linear) return;
    // The radius query collects at most every entry; sized here, it never grows mid-query.
    found.reserve(entries.size());

    float maxX = -std::numeric_limits<float>::infinity();
    float maxZ = maxX;
    minX = minZ = std::numeric_limits<float>::infinity();
    // -1 marks an entry without a cell, either emptied or not finite. The first pass sets 0 for
    // the rest as a placeholder, and the second writes the real cell number.
    cellOfEntry.assign(entries.size(), -1);
    placedAt.resize(entries.size());
    std::size_t placed = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        IDamageable* entry = entries[i].Get();
        if (!entry) continue;
        const Engine::Vector3 p = entry->ViewTransform().position();
        if (!Finite(p)) {
            // A non-finite position has no cell, so the entry is kept aside and grid queries test
            // it by its live position.
            unplaced.push_back(static_cast<int>(i));
            continue;
        }
        placedAt[i] = p;
        cellOfEntry[i] = 0;
        ++placed;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    // nx is still 0 here, which marks a grid without cells.
    if (placed == 0) return;

    const float extentX = maxX - minX;
    const float extentZ = maxZ - minZ;
    // Each side counts as at least 1, so entries standing in a line or on one spot do not give a
    // zero area. Extents of 40 by 0 give an area of 40.
    const float area = std::max(extentX, 1.0f) * std::max(extentZ, 1.0f);
    // Area per entry times the wanted entries per cell is the cell's area, and its root the side.
    // Extents of 40 by 10 with 100 entries give 4 square units per entry, so a side of 2 *
    // sqrt(kEntriesPerCell) before clamping.
    cellSize = std::clamp(std::sqrt(area * kEntriesPerCell / static_cast<float>(placed)), kMinCellSize, kMaxCellSize);
    // Widely spread entries may push the size above kMaxCellSize, because the limit on cells per
    // side takes precedence.
    cellSize = std::max(cellSize, std::max(extentX, extentZ) / static_cast<float>(kMaxCellsPerSide - 1));
    nx = std::min<long>(static_cast<long>(extentX / cellSize) + 1, kMaxCellsPerSide);
    nz = std::min<long>(static_cast<long>(extentZ / cellSize) + 1, kMaxCellsPerSide);
    cellStart.assign(static_cast<std::size_t>(nx * nz + 1), 0);

    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (cellOfEntry[i] < 0) continue;
        const Engine::Vector3 p = placedAt[i];
        // The cap keeps an entry on the far edge inside the last column when nx was cut to
        // kMaxCellsPerSide.
        const long cx = std::min(nx - 1, static_cast<long>((p.x - minX) / cellSize));
        const long cz = std::min(nz - 1, static_cast<long>((p.z - minZ) / cellSize));
        const long cell = cz * nx + cx;
        cellOfEntry[i] = cell;
        // Counts go one slot higher so that the running sum turns them into start offsets. Cells
        // holding 2, 0 and 3 entries give 0, 2, 0, 3 and then 0, 2, 2, 5; cell c owns the items
        // from cellStart[c] up to cellStart[c + 1].
        ++cellStart[static_cast<std::size_t>(cell) + 1];
    }
    for (std::size_t c = 1; c < cellStart.size(); ++c) cellStart[c] += cellStart[c - 1];
    items.resize(static_cast<std::size_t>(cellStart.back()));
    // Counting sort, stable: each cell keeps list order. cellStart[c] runs to the end of
    // cell c while filling and is moved back afterwards.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const long cell = cellOfEntry[i];
        if (cell < 0) continue;
        items[static_cast<std::size_t>(cellStart[static_cast<std::size_t>(cell)]++)] =
            Item{static_cast<int>(i), placedAt[i]};
    }
    // In that example filling leaves 2, 2, 5, 5, and the shift with the zero below restores 0, 2,
    // 2, 5. It runs from the top down so that no value is overwritten before it is copied.
    for (std::size_t c = cellStart.size() - 1; c > 0; --c) cellStart[c] = cellStart[c - 1];
    cellStart[0] = 0;
}

// The result may lie outside the grid, even below zero, and callers must clip it. Floor matters
// there: with minX 10 and cells of 4, x = 8 gives -0.5 and belongs to cell -1, where truncation
// would say 0.
bool UnitGrid::CellOf(Engine::Vector3 point, long& cx, long& cz) const {
    if (!Finite(point)) return false;
    const double fx = std::floor((static_cast<double>(point.x) - minX) / cellSize);
    const double fz = std::floor((static_cast<double>(point.z) - minZ) / cellSize);
    // Tested before the casts, since converting a double that does not fit into long is undefined.
    if (std::abs(fx) > kFarCell || std::abs(fz) > kFarCell) return false;
    cx = static_cast<long>(fx);
    cz = static_cast<long>(fz);
    return true;
}

int UnitGrid::Nearest(std::span<const Engine::Ref<IDamageable>> entries, Engine::Vector3 point, float maxDistance,
                      bool ignoreAir) const {
    long cx = 0;
    long cz = 0;
    if (linear || !CellOf(point, cx, cz)) return LinearNearest(entries, point, maxDistance, ignoreAir);

    int best = -1;
    float bestDistance = kNearestBound;
    const auto visit = [&](int index) {
        IDamageable* entry = Candidate(entries, index, ignoreAir);
        if (!entry) return;
        Consider(index, Engine::Vector3::Distance(point, entry->ViewTransform().position()), best, bestDistance);
    };
    for (int index : unplaced) visit(index);

    if (nx > 0) {
        // A NaN maxDistance sets no limit, as in the scan, where the final comparison with NaN is
        // false.
        const float limit = std::isnan(maxDistance) ? kNearestBound : std::min(kNearestBound, maxDistance);
        const auto visitCell = [&](long x, long z) {
            const std::size_t cell = static_cast<std::size_t>(z * nx + x);
            for (int i = cellStart[cell]; i < cellStart[cell + 1]; ++i) {
                const Item& item = items[static_cast<std::size_t>(i)];
                // An entry that has moved at most kSlack cannot beat the bound from farther away.
                const float bound = best >= 0 ? std::min(limit, bestDistance) : limit;
                // Strictly greater, so an entry that could tie with the best is still visited and
                // can win by its lower index. The ring cut-off below follows the same rule.
                if (Engine::Vector3::Distance(point, item.at) - kSlack > bound) continue;
                visit(item.index);
            }
        };
        // Rings of cells around the point's cell, nearest first; ring k lies at least
        // (k - 1) cells away in the ground plane, which bounds the 3D distance from below.
        const long first = std::max({0L, -cx, cx - (nx - 1), -cz, cz - (nz - 1)});
        const long last = std::max({cx, nx - 1 - cx, cz, nz - 1 - cz});
        for (long k = first; k <= last; ++k) {
            const float lowerBound = static_cast<float>(std::max(0L, k - 1)) * cellSize - kSlack;
            const float bound = best >= 0 ? std::min(limit, bestDistance) : limit;
            if (lowerBound > bound) break;
            const long x0 = std::max(0L, cx - k);
            const long x1 = std::min(nx - 1, cx + k);
            const long z0 = std::max(0L, cz - k);
            const long z1 = std::min(nz - 1, cz + k);
            // Ring 0 is a single cell; the code for the other rings would visit it twice, as upper
            // and as lower row.
            if (k == 0) {
                visitCell(cx, cz);
                continue;
            }
            const auto inZ = [&](long z) { return z >= 0 && z < nz; };
            const auto inX = [&](long x) { return x >= 0 && x < nx; };
            if (inZ(cz - k))
                for (long x = x0; x <= x1; ++x) visitCell(x, cz - k);
            if (inZ(cz + k))
                for (long x = x0; x <= x1; ++x) visitCell(x, cz + k);
            // The rows already cover the corners, so the columns leave them out and no cell is
            // visited twice. Ring 1 is two rows of three cells plus one cell on either side, 8 in
            // all.
            const long zi0 = std::max(z0, cz - k + 1);
            const long zi1 = std::min(z1, cz + k - 1);
            if (inX(cx - k))
                for (long z = zi0; z <= zi1; ++z) visitCell(cx - k, z);
            if (inX(cx + k))
                for (long z = zi0; z <= zi1; ++z) visitCell(cx + k, z);
        }
    }
    // Still needed after the pruning, which lets entries up to kSlack beyond the limit through.
    if (best >= 0 && bestDistance > maxDistance) return -1;
    return best;
}

void UnitGrid::InRadius(std::span<const Engine::Ref<IDamageable>> entries, Engine::Vector3 point, float radius,
                        bool ignoreAir, std::vector<IDamageable*>& out) const {
    long cx0 = 0;
    long cz0 = 0;
    long cx1 = 0;
    long cz1 = 0;
    // Widened by kSlack so that an entry that has moved into the radius since Rebuild is still
    // found through its old cell.
    const float reach = radius + kSlack;
    if (linear || std::isnan(radius) || !CellOf(point - Engine::Vector3(reach, 0, reach), cx0, cz0) ||
        !CellOf(point + Engine::Vector3(reach, 0, reach), cx1, cz1)) {
        LinearInRadius(entries, point, radius, ignoreAir, out);
        return;
    }
    cx0 = std::max(0L, cx0);
    cz0 = std::max(0L, cz0);
    cx1 = std::min(nx - 1, cx1);
    cz1 = std::min(nz - 1, cz1);
    if (nx > 0 && cx0 == 0 && cz0 == 0 && cx1 == nx - 1 && cz1 == nz - 1) {
        // The whole grid is in reach: a scan keeps list order without sorting.
        LinearInRadius(entries, point, radius, ignoreAir, out);
        return;
    }
    // A buffer shared by the queries on this grid; it gathers indices rather than pointers so that
    // they can be sorted.
    found.clear();
    const auto visit = [&](int index) {
        IDamageable* entry = Candidate(entries, index, ignoreAir);
        if (entry && HorizontalDistance(point, entry->ViewTransform().position()) <= radius) found.push_back(index);
    };
    for (int index : unplaced) visit(index);
    for (long z = cz0; z <= cz1; ++z)
        for (long x = cx0; x <= cx1; ++x) {
            const std::size_t cell = static_cast<std::size_t>(z * nx + x);
            for (int i = cellStart[cell]; i < cellStart[cell + 1]; ++i) {
                const Item& item = items[static_cast<std::size_t>(i)];
                // Only a cheap first test on the stored position; visit measures the live one
                // against the exact radius.
                if (HorizontalDistance(point, item.at) - kSlack > radius) continue;
                visit(item.index);
            }
        }
    // Unplaced entries came first and the rest cell by cell; sorting the indices restores the list
    // order that the scan would give.
    std::sort(found.begin(), found.end());
    for (int index : found) out.push_back(entries[static_cast<std::size_t>(index)].Get());
}

}  // namespace Torvane
