#pragma once

#include <cstddef>

#include "data/projectile_config.h"
#include "engine/core/routine.h"
#include "units/projectile.h"

namespace Torvane::Projectiles {

/// A thrown axe that spins in flight. Its rate picks the effects: in flight rate 3 plays
/// run effect 4 and rate 2 run effects 0 to 3; on arrival rate 1 plays hit effects 0 to 2
/// and rate 2 hit effects 3 and 4. A missing effect at one of those places is logged.
class AxeProjectile : public Projectile {
public:
    Engine::GameObject* axeView = nullptr;  // editor
    float axeRotationSpeed = 0.0f;          // degrees per second, editor

    int Rate() const { return rate; }
    void SetRate(int value) { rate = value; }

    void Launch(Engine::Vector3 point, Torvane::Team ownerTeam, Engine::GameObject& target,
                ReachCallback callback) override;
    using Projectile::Launch;
    void Move() override;
    void OnHit() override;
    void OnEnable() override;

protected:
    int rate = 0;

private:
    void RunIndexed(const std::vector<Engine::ParticleSystem*>& effects, std::size_t index, const char* field);
    Engine::Routine RemoveAfterDelay();
};

class Axe1Projectile : public AxeProjectile {};
class Axe2Projectile : public AxeProjectile {};
class Axe3Projectile : public AxeProjectile {};

}  // namespace Torvane::Projectiles

namespace Torvane::Config {

class Axe1Config : public ProjectileConfigOf<Projectiles::Axe1Projectile, SetUp::Always> {};
class Axe2Config : public ProjectileConfigOf<Projectiles::Axe2Projectile, SetUp::Always> {};
class Axe3Config : public ProjectileConfigOf<Projectiles::Axe3Projectile, SetUp::Always> {};

}  // namespace Torvane::Config
