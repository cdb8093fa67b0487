#pragma once

#include <cstdint>

namespace Torvane::Awards {

/// What an award shown on the awards panel is about.
enum class AwardType : std::int32_t {
    MaxMana = 0,
    ManaRestore = 1,
    CastleAttackRange = 2,
    CastleDamage = 3,
    CastleAttackSpeed = 4,
    GoldIncomeDelay = 5,
    StartGold = 6,
    PVPUnlocked = 7,
    ImmortalsUnlocked = 8,
};

}  // namespace Torvane::Awards
