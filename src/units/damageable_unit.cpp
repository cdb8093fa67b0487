/*
 * Incoming hits are filtered here before the unit's stats lose health: armour first, then an
 * evasion roll that can reduce the hit to 0. Awake subscribes to the unit and its stats, the
 * unit's init event loads maximum health and armour, and later stat events keep the armour
 * current. TakeDamage relies on that order, since it uses the armour held here.
 */
#include "units/damageable_unit.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "data/base_unit_config.h"
#include "data/template_factory.h"
#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "units/unit.h"
#include "units/unit_stats.h"

namespace Torvane {

using Data::StatType;

namespace {

constexpr float kArmorShare = 0.05f;  // of the damage, per armour point
constexpr std::size_t kStuckRoom = 8;  // arrows and effects stuck in the unit at once

}  // namespace

void DamageableUnit::Awake() {
    if (!unit) throw std::invalid_argument("DamageableUnit " + name() + ": unit is not set");
    if (!unitStats) throw std::invalid_argument("DamageableUnit " + name() + ": unitStats is not set");
    // The subscription must be in place before the unit is initialised, or maxHpStat and armor
    // would miss that event.
    unit->OnInit.Subscribe(Engine::Delegate(this, &DamageableUnit::OnUnitInitted));
    unitStats->OnStatChanged.Subscribe(Engine::Delegate(this, &DamageableUnit::OnStatChanged));
    // Reserving room now avoids growing the child list when arrows stick during a fight.
    ViewTransform().ReserveChildren(kStuckRoom);
}

Torvane::Team DamageableUnit::Team() const { return unit->Team(); }

IAffectable* DamageableUnit::Affectable() { return unitStats; }

float DamageableUnit::HP() const { return unitStats->HP().Value; }

bool DamageableUnit::Alive() const { return unit->Alive(); }

Engine::Transform& DamageableUnit::ViewTransform() { return viewTransform ? *viewTransform : transform(); }

void DamageableUnit::OnUnitInitted() {
    std::optional<Stat> maxHealth = unitStats->GetStat(StatType::MaxHealth);
    if (!maxHealth) {
        const std::string owner = unit->Config() ? Config::DescribeAsset(*unit->Config()) : name();
        Engine::Debug::LogError("{}: the unit's stats have no MaxHealth", owner);
        throw std::out_of_range(owner + ": the unit's stats have no MaxHealth");
    }
    maxHpStat = *maxHealth;
    // Armour is optional, unlike MaxHealth. A unit without it gets an empty value, which also
    // clears armour from an earlier init.
    armor = unitStats->GetStat(StatType::Armor);
}

void DamageableUnit::OnStatChanged(const Stat& stat) {
    if (stat.Type == StatType::Armor) armor = stat;
}

float DamageableUnit::GetFinalDamage(float beginDamage) const {
    if (!armor) return beginDamage;
    // A hit of 50 against armour 4 becomes 50 - 4 x 50 x 0.05 = 40. At 20 points nothing is left,
    // and the max keeps higher armour from turning damage into healing.
    return std::max(0.0f, beginDamage - armor->Value * beginDamage * kArmorShare);
}

void DamageableUnit::TakeDamage(float damage) {
    if (!unit->Alive()) return;
    float dealt = GetFinalDamage(damage);
    // Evasion is looked up afresh for each hit, so a change counts from the next hit without a
    // listener.
    const Stat* evasionStat = unitStats->FindStat(StatType::Evasion);
    evasion = evasionStat ? std::optional<Stat>(*evasionStat) : std::nullopt;
    const float evasionChance = evasion ? evasion->Value : 0.0f;
    // The roll starts at 0.01, so a chance of 0 never evades, while 100 always does; 25 evades
    // about a quarter of the hits.
    if (Engine::Random::Range(0.01f, 100.0f) <= evasionChance) {
        dealt = 0;
        unit->Evade();
    }
    unitStats->TakeDamage(dealt);
}

}  // namespace Torvane
