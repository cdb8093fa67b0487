#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "data/ability.h"
#include "units/i_affectable.h"
#include "data/stat.h"

namespace Torvane {

/// A unit's stat table, its live health and the modifiers in force. Components take copies
/// of the stats they need at the unit's Init and follow the change notifications.
///
/// The live health (`HPStat`) is kept apart from the table's Health entry: damage lowers
/// only the live health. At most one modifier per stat type is in force (modifiers compare
/// by stat type), so a second modifier of a stat is ignored until the first is removed.
class UnitStats : public Engine::Behaviour, public IAffectable, public IStatModifierTarget {
public:
    /// Raised whenever any unit takes damage, with damage / (configured armour + damage) x damage.
    static Engine::Event<float>& OnDamage();
    Engine::Event<const Stat&> OnHpChanged;    // the live health record, whenever it changes
    Engine::Event<const Stat&> OnStatChanged;  // a table entry, whenever it changes

    /// The side, read back from the object's physics layer.
    Torvane::Team Team() const override;
    Stat HPStat() const { return hpStat; }
    const Stat& HP() const { return hpStat; }
    /// A copy of the table entry, or nothing when the table has none of that type.
    std::optional<Stat> GetStat(Data::StatType type) const;
    /// The entry's current value, without copying; null when absent.
    const Stat* FindStat(Data::StatType type) const;
    /// Table entries in the order of the configuration's stat list.
    std::span<const Stat> Stats() const { return stats; }

    /// A fresh table from the configuration's stats; modifiers of an earlier life are
    /// discarded and their pending expiries cancelled, and the live health and armour start
    /// from the configuration (0 when it lacks them). Throws std::invalid_argument when a
    /// stat type appears twice.
    void Init(std::span<const Stat> configured);
    /// Tells the listeners every start value: OnHpChanged for Health, OnStatChanged for the rest.
    void Reset();
    /// Discards every modifier record, then puts `type` back to its start value.
    void ResetStat(Data::StatType type);
    /// Lowers the live health; it may go below zero.
    void TakeDamage(float damage);
    /// Adds to the entry (never below 0). Health also heals the live health up to MaxHealth,
    /// and throws std::out_of_range when the table has no MaxHealth.
    void AddStatValue(Data::StatType type, float value) override;
    void AddModifier(const StatModifier& modifier) override;
    void RemoveModifier(const StatModifier& modifier) override;
    void AddStatModifier(const StatModifier& statModifier) override { AddModifier(statModifier); }
    void RemoveStatModifier(const StatModifier& statModifier) override { RemoveModifier(statModifier); }

    /// Number of modifiers in force for `type`.
    std::size_t ModifierCount(Data::StatType type) const;

    /// Takes `modifier` back after `milliseconds` of real time, unless the unit has been
    /// initialised again meanwhile (a new life owes nothing to the old one's modifiers).
    void RemoveAfter(const StatModifier& modifier, int milliseconds);

private:
    Engine::Task RemoveLater(StatModifier modifier, int milliseconds);

    Stat* Find(Data::StatType type);
    std::vector<StatModifier>* ModifiersOf(Data::StatType type);

    Stat hpStat;
    Stat armotStat;          // as configured; modifiers never reach it
    std::vector<Stat> stats;  // insertion order; a handful of entries, so a linear search is fastest
    // An empty list means no modifier of that type; lists are kept so reuse does not allocate.
    std::vector<std::pair<Data::StatType, std::vector<StatModifier>>> statModifiers;
    std::vector<Engine::TaskHandle> expiries;  // pending RemoveAfter tasks of this life
};

}  // namespace Torvane
