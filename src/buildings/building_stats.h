#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Torvane {

/// Whole hit points of a building or a castle.
class BuildingStats : public Engine::Behaviour {
public:
    Engine::Event<> OnDamaged;  // after every TakeDamage
    Engine::Event<> OnInit;     // after every Init

    int Hp() const { return hp; }
    int MaxHp() const { return maxHp; }

    /// Full health of `maxHp`.
    void Init(int maxHp);
    /// Loses the damage truncated toward zero (2.9 takes 2, 0.5 nothing); hit points may go
    /// below zero. Throws std::invalid_argument for a damage that is not a finite number.
    void TakeDamage(float damage);
    /// Back to full health, without an event.
    void Reset() { hp = maxHp; }

    int hp = 0;
    int maxHp = 0;
};

}  // namespace Torvane
