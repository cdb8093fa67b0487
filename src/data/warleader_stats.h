#pragma once

#include "engine/storage/json_record.h"

namespace Torvane::Warleaders {

/// The side statistics of one warleader level.
struct WarleaderStats {
    int StartMana = 0;             // maximum mana, and the mana at the start of a match
    float ManaRestore = 0.0f;      // mana regenerated per second
    int StartGold = 0;             // gold at the start of a match
    int MoneyGainSpeed = 0;        // seconds between two income events of the castle
    int CastleDamage = 0;          // damage of one castle shot
    int CastleAttackDistance = 0;  // range in which the castle finds and shoots targets
    float CastleAttackSpeed = 0;   // seconds the castle waits after a shot
    int CastleHP = 0;              // hit points of the castle

    /// Adds each field of `other` to the same field of this block.
    void AddStatModifier(const WarleaderStats& other);

    friend bool operator==(const WarleaderStats&, const WarleaderStats&) = default;
};

TORVANE_JSON_RECORD(WarleaderStats, StartMana, ManaRestore, StartGold, MoneyGainSpeed, CastleDamage,
                    CastleAttackDistance, CastleAttackSpeed, CastleHP)

}  // namespace Torvane::Warleaders
