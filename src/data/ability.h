#pragma once

#include <utility>
#include <vector>

#include "data/stat_modifier.h"

namespace Torvane {

/// Whatever takes and gives back stat modifiers: the unit's stat table implements it, so an
/// ability can be applied without knowing the unit.
class IStatModifierTarget {
public:
    virtual ~IStatModifierTarget() = default;
    virtual void AddModifier(const StatModifier& modifier) = 0;
    virtual void RemoveModifier(const StatModifier& modifier) = 0;
};

/// A bundle of stat modifiers: a unit variant's passive ability or a talent level.
class Ability {
public:
    std::vector<StatModifier> modifiers;
    bool isActive = false;

    Ability() = default;
    explicit Ability(std::vector<StatModifier> mods, bool active = false)
        : modifiers(std::move(mods)), isActive(active) {}
    virtual ~Ability() = default;
    Ability(const Ability&) = default;
    Ability& operator=(const Ability&) = default;
    Ability(Ability&&) = default;
    Ability& operator=(Ability&&) = default;

    bool IsActive() const { return isActive; }
    /// A copy, so callers cannot change the ability through it.
    std::vector<StatModifier> Modifiers() const { return modifiers; }
    void ChangeStatus(bool active) { isActive = active; }

    /// Hands every modifier, in order, to the caster's stats. Does not look at isActive.
    virtual void Activate(IStatModifierTarget& casterStats) {
        for (const StatModifier& modifier : modifiers) casterStats.AddModifier(modifier);
    }
    /// Takes every modifier back, in order. Does not look at isActive.
    virtual void Deactivate(IStatModifierTarget& casterStats) {
        for (const StatModifier& modifier : modifiers) casterStats.RemoveModifier(modifier);
    }
};

}  // namespace Torvane
