#pragma once

#include <vector>

#include "buildings/building_attack.h"

namespace Torvane::Engine {
class Animator;
class Transform;
}  // namespace Torvane::Engine

namespace Torvane {

class EffectConfig;

/// Strikes with an animation: at its hit frame the effect of the tower's level appears at the
/// target and every enemy ground unit within kStrikeRadius of the target (in the ground plane)
/// takes the level's Damage. Air units are never hit.
class MeleeBuildingAttack : public BuildingAttack {
public:
    static constexpr const char* kStartAttackTrigger = "OnStartAttack";
    static constexpr float kStrikeRadius = 2.0f;

    // Editor fields.
    Engine::Transform* hammer = nullptr;       // not read
    Engine::Animator* animator = nullptr;      // plays the strike; its hit event calls OnAttacked
    std::vector<EffectConfig*> effectConfigs;  // one per level; assets live for the whole run

    void Init() override;
    void OnDestroy() override;
    void Update() override { UpdateState(); }

    /// The strike's hit frame (the animation calls it).
    void OnAttacked();

    IDamageable* Target() const { return target.Get(); }

private:
    void Attack(IDamageable& victim);

    Engine::Ref<IDamageable> target;
    std::vector<IDamageable*> struck;  // reused by every strike
    bool subscribed = false;
};

}  // namespace Torvane
