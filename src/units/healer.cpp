/*
 * Healing runs as a cycle: a coroutine waits out the delay and sets healSkillReady, then the next
 * eligible Update gathers friends in range, hands them to the skill, starts the next wait and
 * heals. Init loads the amount, delay and range and starts the first wait; Start fetches the unit
 * registry. Update needs both to have run before it can find anyone to heal.
 */
#include "units/healer.h"

#include <stdexcept>
#include <string>

#include "core/manager_lookup.h"
#include "data/base_unit_config.h"
#include "data/template_factory.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/storage/xml_serializer.h"
#include "units/heal_skill.h"
#include "units/i_unit_registry.h"
#include "units/skill_support.h"
#include "units/unit.h"
#include "units/unit_stats.h"

namespace Torvane {

using Data::StatType;

namespace {

// The result is a plain number, so a stat that changes later has no effect on the healer until
// Init runs again.
float RequireValue(const Unit& owner, StatType type) {
    if (const Stat* stat = owner.Stats().FindStat(type)) return stat->Value;
    const std::string statName(Engine::XmlSerializer::EnumName(type).value_or("?"));
    const std::string who = owner.Config() ? Config::DescribeAsset(*owner.Config()) : owner.name();
    Engine::Debug::LogError("{}: the healer's stats have no {}", who, statName);
    throw std::out_of_range(who + ": the healer's stats have no " + statName);
}

// The registry query takes the side whose enemies are wanted, so a Team1 healer asks as Team2 to
// get Team1 units.
Torvane::Team OtherSide(Torvane::Team side) {
    return side == Torvane::Team::Team1 ? Torvane::Team::Team2 : Torvane::Team::Team1;
}

}  // namespace

void Healer::Start(Unit& owner, bool startDelay) {
    unitManager = Core::FindManager<IUnitRegistry>(Core::StateRegistry());
    if (startDelay) StartHealDelay(owner);
}

void Healer::Init(Unit& owner, Skills::HealSkill* healSkill) {
    if (!healSkill) throw std::invalid_argument("Healer::Init: " + owner.name() + " has no healSkill");
    healSkillReady = false;
    healSkill->SetHealHP(RequireValue(owner, StatType::HealPoints));
    healSkillDelay = RequireValue(owner, StatType::HealSkillDelay);
    healSkillRange = RequireValue(owner, StatType::HealSkillRadius);
    // Both lists get room for the expected number of units in range, which spares them from
    // growing during battle.
    const std::size_t room = Skills::QueryRoomFor(healSkillRange);
    friends.reserve(room);
    healSkill->ReserveTargets(room);
    StartHealDelay(owner);
}

// The coroutine runs on the owner, because the healer is a plain member object and not a
// behaviour.
void Healer::StartHealDelay(Unit& owner) { owner.StartCoroutine(HealDelay()); }

Engine::Routine Healer::HealDelay() {
    co_await Engine::WaitForSeconds(healSkillDelay);
    healSkillReady = true;
}

void Healer::Update(Unit& owner, Skills::HealSkill* healSkill) {
    if (!healSkillReady || !owner.Alive() || !healSkill) return;
    // This timer counts down only while the skill is ready, so it adds to the main delay: with a
    // healSkillDelay of 5 s and a healSkillTryDelay of 1 s, heals come about 6 s apart.
    if (healSkillNewTryTimer > 0) {
        healSkillNewTryTimer -= Engine::Time::deltaTime();
        return;
    }
    healSkillNewTryTimer = healSkillTryDelay;
    // The registry answers the other side's enemies: the healer's own side, itself included.
    friends.clear();
    // Without a registry the list stays empty: the skill still plays its effects but heals nobody.
    if (IUnitRegistry* registry = unitManager.Get())
        registry->GetUnitsInRadius(owner.transform().position(), healSkillRange, OtherSide(owner.Team()), false,
                                   friends);
    // Readiness is cleared before the new wait starts, so that only the end of that wait sets it
    // again.
    healSkillReady = false;
    healSkill->SetTargets(friends);
    StartHealDelay(owner);
    healSkill->Execute();
}

}  // namespace Torvane
