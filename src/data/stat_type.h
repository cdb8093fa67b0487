/*
 * Names the statistics that stats, modifiers and unit documents refer to, each with a fixed
 * number, and registers those names for XML.
 */
#pragma once

#include <cstdint>

#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

/// A unit statistic. The names are the ones the unit documents use.
enum class StatType : std::int32_t {
    Health = 0,
    MaxHealth = 1,
    Mana = 2,
    Armor = 3,
    Damage = 4,
    Speed = 5,
    AttackDelay = 6,
    EnemyDetectRange = 7,
    AttackRange = 8,
    Vampirism = 9,
    Evasion = 10,
    CritDamageMultiplier = 11,
    CritChance = 12,
    // An ordinary value in the middle of the range, not an end marker: valid statistics follow it,
    // so it can't serve as a count or upper bound.
    Unknown = 13,
    AttackSpeed = 14,
    ChanceForInstantKill = 15,
    SpleshDamage = 16,
    SpleshChance = 17,
    SpleshRadius = 18,
    HealPoints = 19,
    HealSkillDelay = 20,
    HealSkillRadius = 21,
    AxeGirlAttackDelayBoost = 22,
    AxeGirldAttackSpeedBoost = 23,
};

// Repeats the enumerators by name; a new statistic has to be added both here and above.
TORVANE_XML_ENUM(StatType,
                 Health, MaxHealth, Mana, Armor, Damage, Speed, AttackDelay, EnemyDetectRange, AttackRange,
                 Vampirism, Evasion, CritDamageMultiplier, CritChance, Unknown, AttackSpeed,
                 ChanceForInstantKill, SpleshDamage, SpleshChance, SpleshRadius, HealPoints, HealSkillDelay,
                 HealSkillRadius, AxeGirlAttackDelayBoost, AxeGirldAttackSpeedBoost)

}  // namespace Torvane::Data
