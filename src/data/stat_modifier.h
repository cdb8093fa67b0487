#pragma once

#include "data/stat_type.h"
#include "data/modifier_type.h"

namespace Torvane {

struct Stat;

/// A change of one stat: an amount added or a factor applied. At most one modifier per stat
/// type is in force on a unit, which is why equality looks at the stat type only.
class StatModifier {
public:
    float value = 0;
    Data::StatType statType = Data::StatType::Health;
    ModifierType modifierType = ModifierType::Increase;

    StatModifier() = default;
    StatModifier(Data::StatType type, ModifierType kind, float amount)
        : value(amount), statType(type), modifierType(kind) {}
    // Virtual so that the timed modifier can be held and compared through this class.
    virtual ~StatModifier() = default;
    StatModifier(const StatModifier&) = default;
    StatModifier& operator=(const StatModifier&) = default;
    StatModifier(StatModifier&&) = default;
    StatModifier& operator=(StatModifier&&) = default;

    Data::StatType StatType() const { return statType; }
    float Value() const { return value; }

    /// Same stat type; value and modifier type are not compared.
    bool Equals(const StatModifier& other) const { return statType == other.statType; }
    bool operator==(const StatModifier& other) const { return Equals(other); }

    /// Increase adds the value, Multiply multiplies by it; any other type changes nothing.
    void Modify(Stat& stat) const;
    /// Undoes Modify: Increase subtracts, Multiply divides.
    void DeModify(Stat& stat) const;
};

}  // namespace Torvane
