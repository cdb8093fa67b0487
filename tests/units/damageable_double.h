#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/transform.h"
#include "units/i_damageable.h"

namespace Torvane::Testing {

/// A stand-in target: a side, a kind, alive or not; aimed at through its own transform.
class DamageableDouble : public Engine::Behaviour, public IDamageable {
public:
    Torvane::Team team = Torvane::Team::Team2;
    TargetType type = TargetType::GroundUnit;
    bool alive = true;
    float hp = 10.0f;

    Torvane::Team Team() const override { return team; }
    IAffectable* Affectable() override { return nullptr; }
    float MaxHp() const override { return 10.0f; }
    float HP() const override { return hp; }
    bool Alive() const override { return alive; }
    TargetType Type() const override { return type; }
    Engine::Transform& ViewTransform() override { return transform(); }
    void TakeDamage(float damage) override { hp -= damage; }
};

}  // namespace Torvane::Testing
