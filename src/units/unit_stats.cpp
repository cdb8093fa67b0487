/*
 * Keeps a unit's stats in a table, with the live health and the configured armour in separate
 * records beside it. Init fills all three; afterwards damage goes to the live health, modifiers go
 * to the table, and AddStatValue for Health changes both. Listeners may rebuild the table while
 * they are told, so entries are sent as copies and no entry pointer is used across an Invoke.
 * RemoveAfter starts a task that takes a modifier back later, and Init cancels those still
 * pending.
 */
#include "units/unit_stats.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane {

using Data::StatType;

// One event shared by all units, constructed at the first call.
Engine::Event<float>& UnitStats::OnDamage() {
    static Engine::Event<float> event;
    return event;
}

Torvane::Team UnitStats::Team() const { return static_cast<Torvane::Team>(gameObject().layer()); }

const Stat* UnitStats::FindStat(StatType type) const {
    for (const Stat& stat : stats)
        if (stat.Type == type) return &stat;
    return nullptr;
}

Stat* UnitStats::Find(StatType type) { return const_cast<Stat*>(std::as_const(*this).FindStat(type)); }

std::optional<Stat> UnitStats::GetStat(StatType type) const {
    if (const Stat* stat = FindStat(type)) return *stat;
    return std::nullopt;
}

std::vector<StatModifier>* UnitStats::ModifiersOf(StatType type) {
    for (auto& [statType, list] : statModifiers)
        if (statType == type) return &list;
    return nullptr;
}

std::size_t UnitStats::ModifierCount(StatType type) const {
    for (const auto& [statType, list] : statModifiers)
        if (statType == type) return list.size();
    return 0;
}

void UnitStats::Init(std::span<const Stat> configured) {
    stats.clear();
    for (auto& entry : statModifiers) entry.second.clear();
    // A pooled unit would otherwise keep the last life's health and armour when the new
    // configuration lacks them, and a pending expiry would take back a new life's modifier.
    hpStat = Stat(0, StatType::Health);
    armotStat = Stat(0, StatType::Armor);
    for (Engine::TaskHandle expiry : expiries) Engine::Tasks::Cancel(expiry);
    expiries.clear();
    for (const Stat& source : configured) {
        // Entries listed before the duplicate are already in the table when this throws.
        if (FindStat(source.Type))
            throw std::invalid_argument("UnitStats::Init: stat " + std::string(Engine::XmlSerializer::EnumName(source.Type).value_or("?")) +
                                        " appears twice in the configuration");
        Stat copy = source;
        copy.startValue = copy.Value;
        if (copy.Type == StatType::Armor)
            armotStat = copy;
        else if (copy.Type == StatType::Health)
            hpStat = copy;
        stats.push_back(std::move(copy));
    }
}

void UnitStats::Reset() {
    // Iterate by index: a listener may change the table while it is told.
    for (std::size_t i = 0; i < stats.size(); ++i) {
        if (stats[i].Type == StatType::Health) {
            OnHpChanged.Invoke(hpStat);
        } else {
            // The copy carries the start value to the listeners; the table entry itself keeps its
            // current value.
            Stat start = stats[i];
            start.Value = start.startValue;
            OnStatChanged.Invoke(start);
        }
    }
}

void UnitStats::TakeDamage(float damage) {
    hpStat.Value -= damage;
    OnHpChanged.Invoke(hpStat);
    // An evaded hit on an unarmoured unit is 0 / 0; it dealt nothing.
    const float denominator = armotStat.Value + damage;
    // With armour 50 and damage 100 the event reports 100 / 150 x 100, about 66.7.
    OnDamage().Invoke(denominator == 0 ? 0.0f : damage / denominator * damage);
}

void UnitStats::AddStatValue(StatType type, float value) {
    if (!FindStat(type)) return;
    if (type == StatType::Health) {
        const Stat* maxHealth = FindStat(StatType::MaxHealth);
        if (!maxHealth) throw std::out_of_range("UnitStats::AddStatValue: the unit has no MaxHealth stat to cap healing");
        hpStat.Value += value;
        // A live health of 90 with a maximum of 100 and 25 added stops at 100.
        if (hpStat.Value > maxHealth->Value) hpStat.Value = maxHealth->Value;
        OnHpChanged.Invoke(hpStat);
    }
    // Looked up only now, because a listener of OnHpChanged may have rebuilt the table and left an
    // earlier pointer dangling.
    Stat* entry = Find(type);
    if (!entry) return;  // a health listener re-initialised the table
    // An entry of 5 with -8 added sums to -3 and is stored as 0.
    float sum = entry->Value + value;
    entry->Value = sum <= 0 ? 0 : sum;
    Stat changed = *entry;
    OnStatChanged.Invoke(changed);
}

void UnitStats::AddModifier(const StatModifier& modifier) {
    Stat* entry = Find(modifier.StatType());
    if (!entry) return;
    std::vector<StatModifier>* list = ModifiersOf(modifier.StatType());
    if (list) {
        // A match leaves both the list and the stat's value untouched, so nothing is announced.
        for (const StatModifier& inForce : *list)
            if (inForce.Equals(modifier)) return;
        list->push_back(modifier);
    } else {
        statModifiers.emplace_back(modifier.StatType(), std::vector<StatModifier>{modifier});
    }
    modifier.Modify(*entry);
    Stat changed = *entry;
    OnStatChanged.Invoke(changed);
}

void UnitStats::RemoveModifier(const StatModifier& modifier) {
    Stat* entry = Find(modifier.StatType());
    std::vector<StatModifier>* list = ModifiersOf(modifier.StatType());
    if (!entry || !list) return;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (!it->Equals(modifier)) continue;
        // Erasing invalidates the iterator, so the loop is left through the return below.
        list->erase(it);
        // The value of the modifier passed in is taken off, not that of the one in force.
        modifier.DeModify(*entry);
        Stat changed = *entry;
        OnStatChanged.Invoke(changed);
        return;
    }
}

void UnitStats::ResetStat(StatType type) {
    for (auto& entry : statModifiers) entry.second.clear();
    Stat* entry = Find(type);
    if (!entry) return;
    entry->Value = entry->startValue;
    Stat changed = *entry;
    OnStatChanged.Invoke(changed);
}

void UnitStats::RemoveAfter(const StatModifier& modifier, int milliseconds) {
    // Finished tasks are dropped here, so the list does not grow with every timed modifier of a
    // long life.
    std::erase_if(expiries, [](Engine::TaskHandle handle) { return !Engine::Tasks::IsRunning(handle); });
    Engine::TaskHandle handle = StartTask(RemoveLater(modifier, milliseconds));
    // A task that has already ended when StartTask returns needs no cancelling.
    if (Engine::Tasks::IsRunning(handle)) expiries.push_back(handle);
}

// The modifier is taken by value because the coroutine outlives the call that passed it, and a
// reference could dangle after the delay.
Engine::Task UnitStats::RemoveLater(StatModifier modifier, int milliseconds) {
    co_await Engine::Tasks::Delay(milliseconds);
    RemoveStatModifier(modifier);
}

}  // namespace Torvane
