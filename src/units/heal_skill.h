#pragma once

#include <cstddef>
#include <vector>

#include "units/skill.h"

namespace Torvane::Engine {
class ParticleSystem;
}

namespace Torvane::Skills {

/// Heals every unit of its list by healHP (capped at each one's MaxHealth) and plays its
/// particle systems. The owner (a healer) sets the list and the amount.
class HealSkill : public Skill {
public:
    std::vector<Engine::ParticleSystem*> effects;  // editor

    float HealHP() const { return healHP; }
    void SetHealHP(float value) { healHP = value; }
    void SetTargets(const std::vector<IDamageable*>& list);
    /// Room for `count` targets, so the lists handed later do not regrow it mid-battle.
    void ReserveTargets(std::size_t count) { targets.reserve(count); }
    void Execute() override;

private:
    float healHP = 0.0f;
    std::vector<Engine::Ref<IDamageable>> targets;
};

}  // namespace Torvane::Skills
