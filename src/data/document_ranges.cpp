/*
 * Checks the numbers of a parsed configuration document against fixed limits and returns those
 * outside as faults. A RangeFaults overload hands each value it checks to a Faults collector with
 * its element path; unit stats get their limits from StatRange, the other fields carry them
 * inline. Checking goes on after a fault, so one pass reports them all, in the order checked.
 */
#include "data/document_ranges.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

namespace {

constexpr double kMaxAmount = 1e6;   // health, damage, gold: far past any shipped number
constexpr double kMaxSeconds = 3600;
constexpr double kMaxDistance = 1000;
constexpr double kMaxPercent = 100;  // chances and boosts, whether given as fractions or percents

// Both ends belong to the range unless minOpen is set: {0, 3600, true} refuses 0 and accepts 3600.
struct Range {
    double min, max;
    bool minOpen = false;  // the minimum itself is outside (a delay of 0)
};

// Stats without a case of their own share the default of 0 to 1e6, so a new StatType needs a case
// only when its limits differ.
Range StatRange(StatType type) {
    switch (type) {
        case StatType::Health:
        case StatType::MaxHealth: return {0, kMaxAmount, true};
        case StatType::AttackDelay:
        case StatType::HealSkillDelay: return {0, kMaxSeconds, true};
        case StatType::Speed:
        case StatType::EnemyDetectRange:
        case StatType::AttackRange:
        case StatType::SpleshRadius:
        case StatType::HealSkillRadius: return {0, kMaxDistance};
        case StatType::Evasion:
        case StatType::CritChance:
        case StatType::CritDamageMultiplier:
        case StatType::ChanceForInstantKill:
        case StatType::SpleshChance:
        case StatType::SpleshDamage:
        case StatType::Vampirism:
        case StatType::AttackSpeed:
        case StatType::AxeGirlAttackDelayBoost:
        case StatType::AxeGirldAttackSpeedBoost: return {0, kMaxPercent};
        default: return {0, kMaxAmount};
    }
}

class Faults {
public:
    void Check(const std::string& field, double value, Range range, const std::string& what = "") {
        // Written as a negated comparison, so NaN, which fails every ordering test, counts as
        // below. For an AttackDelay of 0, !(0 > 0) is true and the value is refused; for a Speed
        // of 0, !(0 >= 0) is false and it passes.
        const bool below = range.minOpen ? !(value > range.min) : !(value >= range.min);
        if (std::isfinite(value) && !below && value <= range.max) return;
        out.push_back({"", field,
                       fmt::format("{}{} is outside its range: {} {} to {}", what, value,
                                   range.minOpen ? "above" : "from", range.min, range.max)});
    }
    std::vector<DocumentFault> out;
};

// Amounts are the lint's own check (above 0); a level refuses nothing for them.
void CheckWave(Faults& f, const WaveEventData& wave, const std::string& at) {
    f.Check(at + "/Delay", wave.Delay, {0, kMaxSeconds});
}

}  // namespace

std::vector<DocumentFault> RangeFaults(const UnitConfigData& config) {
    Faults f;
    f.Check("/UnitConfig/Cost", config.Cost, {0, kMaxAmount});
    // Element paths count from 1 while the vector counts from 0, so config.Stats[0] is reported as
    // Stat[1].
    for (std::size_t i = 0; i < config.Stats.size(); ++i)
        f.Check(fmt::format("/UnitConfig/Stats/Stat[{}]/Value", i + 1), config.Stats[i].Value,
                StatRange(config.Stats[i].StatType),
                std::string(Engine::XmlSerializer::EnumName(config.Stats[i].StatType).value_or("the stat")) + " ");
    // f.out is a member, so a plain return would copy the vector; the move avoids that.
    return std::move(f.out);
}

std::vector<DocumentFault> RangeFaults(const SpellConfigData& config) {
    Faults f;
    f.Check("/SpellConfig/Range", config.Range, {0, kMaxDistance});
    f.Check("/SpellConfig/Damage", config.Damage, {0, kMaxAmount});
    f.Check("/SpellConfig/ManaCost", config.ManaCost, {0, kMaxAmount});
    f.Check("/SpellConfig/Cooldown", config.Cooldown, {0, kMaxSeconds});
    f.Check("/SpellConfig/DamageDelay", config.DamageDelay, {0, kMaxSeconds});
    f.Check("/SpellConfig/Duration", config.Duration, {0, kMaxSeconds});
    return std::move(f.out);
}

std::vector<DocumentFault> RangeFaults(const WavesLevelConfigData& level) {
    Faults f;
    // Level ids are the lint's own check (they number the levels 1..N).
    f.Check("/WavesLevelConfig/Experience", level.Experience, {0, kMaxAmount});
    for (std::size_t w = 0; w < level.WavesEvents.size(); ++w)
        CheckWave(f, level.WavesEvents[w], fmt::format("/WavesLevelConfig/Waves/WaveEvent[{}]", w + 1));
    return std::move(f.out);
}

// The result is always empty; the overload lets callers treat the document types alike.
std::vector<DocumentFault> RangeFaults(const GameConfigData&) {
    // Objective and restriction values are carried, not read: any whole number will do.
    return {};
}

}  // namespace Torvane::Data
