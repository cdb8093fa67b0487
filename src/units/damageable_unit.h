#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"
#include "units/i_damageable.h"
#include "data/stat.h"

namespace Torvane {

class Unit;
class UnitStats;

/// A unit's damage intake: what target lists and attackers hold. Armour takes 5 % of a hit
/// per point, evasion (in percent) may cancel it, and what is left lowers the live health.
class DamageableUnit : public Engine::Behaviour, public IDamageable {
public:
    // Editor fields (the unit's own object tree).
    UnitStats* unitStats = nullptr;
    Unit* unit = nullptr;
    TargetType type = TargetType::GroundUnit;     // GroundUnit or AirUnit
    Engine::Transform* viewTransform = nullptr;  // aim point; this object's transform when absent
    Engine::Vector3 viewOffset;                  // not read

    Torvane::Team Team() const override;
    IAffectable* Affectable() override;
    float MaxHp() const override { return maxHpStat.Value; }
    float HP() const override;
    bool Alive() const override;
    TargetType Type() const override { return type; }
    Engine::Transform& ViewTransform() override;
    /// Nothing for a dead unit; otherwise armour, then evasion, then the stats take what is
    /// left (even 0, so listeners still see the hit).
    void TakeDamage(float damage) override;

    /// The armour step alone: max(0, damage - armour x damage x 0.05), or damage without armour.
    float GetFinalDamage(float beginDamage) const;
    void OnUnitInitted();
    void OnStatChanged(const Stat& stat);

    void Awake() override;

private:
    std::optional<Stat> armor;
    std::optional<Stat> evasion;
    Stat maxHpStat;
};

}  // namespace Torvane
