/*
 * Gives skills their stat lookups at Init, manager lookups in the current state's registry, chance
 * rolls and the vampirism heal. The functions keep no state of their own. A missing mandatory stat
 * ends in an exception, while a missing optional stat or manager comes back empty and the caller
 * decides how to go on.
 */
#include "units/skill_support.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "core/manager_lookup.h"
#include "data/base_unit_config.h"
#include "data/effects_config.h"
#include "data/template_factory.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/storage/xml_serializer.h"
#include "units/i_unit_registry.h"
#include "units/unit.h"
#include "units/unit_stats.h"
#include "units/visual_effect.h"

namespace Torvane::Skills {

std::size_t QueryRoomFor(float radius) {
    constexpr float kUnitsPerSquareMetre = 2.0f;
    constexpr float kMaxRoom = 512.0f;
    if (!(radius > 0.0f)) return 8;  // NaN and non-positive radii find almost nothing
    const float area = 3.14159265f * radius * radius;
    // Radius 3 gives an area of 28.3, so 57 + 8 = 65 places; from a radius of about 9 the cap of
    // 512 applies. Capping before the cast also keeps a huge or infinite area from overflowing the
    // integer.
    return static_cast<std::size_t>(std::min(kMaxRoom, std::ceil(area * kUnitsPerSquareMetre) + 8.0f));
}

std::string DescribeUnit(const Unit& unit) {
    if (const Config::BaseUnitConfig* config = unit.Config()) return Config::DescribeAsset(*config);
    return fmt::format("unit '{}'", unit.gameObject().name);
}

Stat RequireStat(const Unit& unit, Data::StatType type, const char* skillName) {
    if (const Stat* stat = unit.Stats().FindStat(type)) return *stat;
    const std::string_view statName = Engine::XmlSerializer::EnumName(type).value_or("?");
    const std::string message =
        fmt::format("{}: {} needs the stat {}, which the unit's stats lack", DescribeUnit(unit), skillName, statName);
    Engine::Debug::LogError(message);
    throw std::out_of_range(message);
}

std::optional<Stat> OptionalStat(const Unit& unit, Data::StatType type) { return unit.Stats().GetStat(type); }

EffectsConfig* FindEffectsConfig() { return Core::FindManager<EffectsConfig>(Core::StateRegistry()); }

IUnitRegistry* FindUnitManager() { return Core::FindManager<IUnitRegistry>(Core::StateRegistry()); }

// The draw starts at 0.01, so a chance of 0 fails every time and 100 succeeds every time.
bool PercentRoll(float chance) { return Engine::Random::Range(0.01f, 100.0f) <= chance; }

bool FractionRoll(float chance) { return Engine::Random::value() <= chance; }

void ApplyVampirism(Unit& attacker, TargetType hitType, float dealt, const std::optional<Stat>& vampirism,
                    EffectConfig* effectConfig) {
    if (!vampirism || vampirism->Value == 0.0f) return;
    if (hitType != TargetType::GroundUnit && hitType != TargetType::AirUnit) return;
    // A projectile may land after its thrower died; healing a corpse could kill it twice.
    if (!attacker.Alive()) return;
    // A hit of 80 with vampirism 0.1 adds 8 health. This comes before the effect, so a missing
    // effect asset does not cost the heal.
    attacker.Stats().AddStatValue(Data::StatType::Health, dealt * vampirism->Value);
    if (!effectConfig) return;
    auto* effect = effectConfig->CreateAs<VisualEffect>();
    if (!effect) return;
    Engine::Transform* point = attacker.EffectPoint() ? attacker.EffectPoint() : &attacker.transform();
    effect->transform().SetParent(point, false);
    // Set after the parent, since a local position counts from it: zero puts the effect right on
    // the point.
    effect->transform().SetLocalPosition(Engine::Vector3{});
    effect->StartEffect();
}

}  // namespace Torvane::Skills
