#pragma once

#include <cstdint>

#include "data/race.h"

namespace Torvane::Warleaders {

/// The commander of a race; the number is what gets stored.
enum class WarleaderId : std::int32_t {
    Warleader1 = 0,
    Warleader2 = 1,
};

/// Every warleader, in id order.
inline constexpr WarleaderId kAllWarleaderIds[] = {WarleaderId::Warleader1, WarleaderId::Warleader2};

/// `Kingdom` has `Warleader1`; every other race, `None` included, has `Warleader2`.
constexpr WarleaderId WarleaderIdOf(Race race) {
    return race == Race::Kingdom ? WarleaderId::Warleader1 : WarleaderId::Warleader2;
}

/// `Warleader1` leads the `Kingdom`; any other id the `Immortals`.
constexpr Race RaceOf(WarleaderId id) { return id == WarleaderId::Warleader1 ? Race::Kingdom : Race::Immortals; }

}  // namespace Torvane::Warleaders
