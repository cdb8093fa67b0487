/*
 * Holds a building's hit points and raises OnInit or OnDamaged after storing new values, so
 * listeners such as BuildingHealthBar read the updated numbers.
 */
#include "buildings/building_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Torvane {

void BuildingStats::Init(int newMaxHp) {
    hp = newMaxHp;
    maxHp = newMaxHp;
    OnInit.Invoke();
}

void BuildingStats::TakeDamage(float damage) {
    if (!std::isfinite(damage)) throw std::invalid_argument("BuildingStats.TakeDamage: damage is not a finite number");
    // Wide arithmetic: a huge hit must not overflow the counter into full health.
    constexpr auto kMin = static_cast<std::int64_t>(std::numeric_limits<int>::min());
    constexpr auto kMax = static_cast<std::int64_t>(std::numeric_limits<int>::max());
    // Fractions are dropped, so 2.9 costs 2 points and 0.9 none; the clamp keeps the cast to 64
    // bits in range.
    const double lost = std::clamp(std::trunc(static_cast<double>(damage)), -4.0e9, 4.0e9);
    const std::int64_t next = static_cast<std::int64_t>(hp) - static_cast<std::int64_t>(lost);
    hp = static_cast<int>(std::clamp(next, kMin, kMax));
    OnDamaged.Invoke();
}

}  // namespace Torvane
