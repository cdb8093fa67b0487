#pragma once

#include "data/stat_type.h"
#include "data/team.h"

namespace Torvane {

class StatModifier;

/// A stat table that spells, affectors and skills may change. Only units have one.
class IAffectable {
public:
    virtual ~IAffectable() = default;
    virtual Torvane::Team Team() const = 0;
    virtual void AddStatValue(Data::StatType type, float value) = 0;
    virtual void AddStatModifier(const StatModifier& statModifier) = 0;
    virtual void RemoveStatModifier(const StatModifier& statModifier) = 0;
};

}  // namespace Torvane
