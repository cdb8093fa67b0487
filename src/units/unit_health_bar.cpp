/*
 * Fills and turns a unit's health bar in response to events of the unit and its stats. Init
 * subscribes to both; each initialisation of the unit copies MaxHealth and sets the team, and each
 * health change is then divided by that copy. Update works apart from these and only turns the
 * bar.
 */
#include "units/unit_health_bar.h"

#include <stdexcept>
#include <string>

#include "data/base_unit_config.h"
#include "data/template_factory.h"
#include "engine/render/camera.h"
#include "engine/core/debug.h"
#include "engine/core/transform.h"
#include "units/unit.h"
#include "units/unit_stats.h"

namespace Torvane {

void UnitHealthBar::Init(Unit& owner) {
    unit = &owner;
    owner.Stats().OnHpChanged.Subscribe(Engine::Delegate(this, &UnitHealthBar::UpdateHealthBar));
    owner.OnInit.Subscribe(Engine::Delegate(this, &UnitHealthBar::OnUnitInit));
}

void UnitHealthBar::OnUnitInit() {
    std::optional<Stat> maxHealth = unit->Stats().GetStat(Data::StatType::MaxHealth);
    if (!maxHealth) {
        const std::string owner = unit->Config() ? Config::DescribeAsset(*unit->Config()) : unit->name();
        Engine::Debug::LogError("{}: the unit's stats have no MaxHealth", owner);
        throw std::out_of_range(owner + ": the unit's stats have no MaxHealth");
    }
    maxHp = *maxHealth;
    SetTeam(static_cast<Torvane::Team>(unit->Stats().gameObject().layer()));
}

// With 30 health left of a maximum of 120 the share is 0.25.
void UnitHealthBar::UpdateHealthBar(const Stat& hpStat) {
    // A MaxHealth of 0 would make the share NaN, which the bar's image refuses.
    SetBarValue(maxHp.Value > 0 ? hpStat.Value / maxHp.Value : 0.0f);
    Show(true);
}

void UnitHealthBar::Update() {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    const Engine::Vector3 eye = camera->transform().position();
    Engine::Transform& bar = transform();
    // The target shares the bar's own z, so the direction to it has no z part, whatever the
    // camera's depth.
    bar.LookAt(Engine::Vector3(eye.x, eye.y, bar.position().z));
}

}  // namespace Torvane
