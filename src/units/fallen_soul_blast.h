#pragma once

namespace Torvane::Engine {
class GameObject;
}

namespace Torvane {

class EffectConfig;
class IDamageable;
class Unit;

/// What the three fallen-soul kinds share: the hit of their first attack blows them up (the
/// death effect shows at the target) and they leave at once. A fallen soul never pays a
/// bounty, whether it blew itself up or was killed. Held by value in each fallen soul.
class FallenSoulBlast {
public:
    // Editor fields.
    Engine::GameObject* particles = nullptr;
    EffectConfig* deathEffectConfig = nullptr;

    /// After the unit's Init: a removal delay of 3, not attacking, particles shown.
    void Init(Unit& soul);
    /// The hit: the attack skill strikes, then the soul dies with no removal delay.
    void PerformAttack(Unit& soul, IDamageable& target);
    /// Particles hidden; after its own hit the death effect starts at the target; then the
    /// unit's Kill without bounty.
    void Kill(Unit& soul);

    bool IsAttacking() const { return isAttacking; }

private:
    void ShowDeathEffect(Unit& soul, IDamageable& target);

    bool isAttacking = false;
};

}  // namespace Torvane
