/*
 * Hits the units around the current target in one go. Execute asks the unit registry for those in
 * the radius, writes a diagnostic line naming them, then damages all but the target itself. Init
 * copies the stats and finds the registry; with no registry Execute does nothing.
 */
#include "units/splesh_skill.h"

#include <iterator>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "units/i_unit_registry.h"
#include "units/skill_support.h"
#include "units/unit.h"

namespace Torvane {

using Data::StatType;

void SpleshSkill::Init(Unit& owner) {
    Skill::Init(owner);
    damage = Skills::RequireStat(owner, StatType::Damage, "SpleshSkill");
    spleshDamagePercent = Skills::RequireStat(owner, StatType::SpleshDamage, "SpleshSkill");
    spleshRadius = Skills::RequireStat(owner, StatType::SpleshRadius, "SpleshSkill");
    unitManager = Skills::FindUnitManager();
    if (!unitManager)
        Engine::Debug::LogError("{}: SpleshSkill finds no UnitManager in the match's registry",
                                Skills::DescribeUnit(owner));
}

void SpleshSkill::Execute() {
    IDamageable* centre = target.Get();
    IUnitRegistry* registry = unitManager.Get();
    if (!centre || !unit || !registry) return;
    registry->GetUnitsInRadius(centre->ViewTransform().position(), spleshRadius.Value, unit->Team(), false, inRadius);

    report.clear();
    // Written before any damage is dealt, while the listed units are as the query found them; the
    // count includes the target if the query returned it.
    fmt::format_to(std::back_inserter(report), "{} splashes {} units:", gameObject().name, inRadius.size());
    for (IDamageable* each : inRadius) fmt::format_to(std::back_inserter(report), " {}", each->ViewTransform().gameObject().name);
    Engine::Debug::Log(std::string_view(report));

    // A share of 0.25 of 40 damage gives 10 for each unit, whatever its distance from the centre.
    const float splash = spleshDamagePercent.Value * damage.Value;
    for (IDamageable* each : inRadius)
        if (each != centre) each->TakeDamage(splash);
}

}  // namespace Torvane
