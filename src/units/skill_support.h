#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "data/stat_type.h"
#include "units/i_damageable.h"
#include "data/stat.h"

namespace Torvane {
class EffectConfig;
class EffectsConfig;
class Unit;
class IUnitRegistry;
}  // namespace Torvane

namespace Torvane::Skills {

/// The stat a skill cannot work without. Logs an error naming the unit's configuration and
/// the stat, then throws std::out_of_range (as the unit does for its own stats), so the unit's Init fails.
Stat RequireStat(const Unit& unit, Data::StatType type, const char* skillName);
/// A copy of the stat, or nothing when the unit's table lacks it.
std::optional<Stat> OptionalStat(const Unit& unit, Data::StatType type);

/// "KnightLevel1Config \"Knight1\"", or the object's name before the unit has a configuration.
std::string DescribeUnit(const Unit& unit);

/// The match's effect set and unit registry from the current state's registry; null when
/// there is no current state or it holds none.
EffectsConfig* FindEffectsConfig();
IUnitRegistry* FindUnitManager();

/// Room for what a radius query of the registry can find in a packed crowd (about one unit
/// per half square metre, at most 512), so splash and heal buffers are sized once at Init
/// rather than regrown in the middle of a battle.
std::size_t QueryRoomFor(float radius);

/// Percent scale: a draw from [0.01, 100] succeeds when it is at most `chance`.
bool PercentRoll(float chance);
/// Fraction scale: a draw from [0, 1] succeeds when it is at most `chance`.
bool FractionRoll(float chance);

/// After `dealt` damage (before the target's armour and evasion) hit a target of `hitType`:
/// heals the attacker by dealt x vampirism and shows the vampirism effect on it. Units only;
/// buildings and castles feed nothing, and neither does a dead attacker.
void ApplyVampirism(Unit& attacker, TargetType hitType, float dealt, const std::optional<Stat>& vampirism,
                    EffectConfig* effectConfig);

}  // namespace Torvane::Skills
