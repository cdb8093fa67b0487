#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "projectiles/area_affector.h"
#include "data/team.h"

namespace Torvane {
class IDamageable;
class UnitManager;
}  // namespace Torvane

namespace Torvane::Affectors {

/// An area that, besides its modifiers, damages every unit of `AffectTeam` within `Radius`
/// (ground-plane distance, flying units included): first after `initialDamageDelay`, then
/// every `AffectDelay` seconds for as long as the area exists.
class PeriodicAreaAffector : public AreaAffector {
public:
    Torvane::Team AffectTeam = Torvane::Team::Team2;
    float AffectDelay = 1.0f;  // seconds between damage ticks
    float Radius = 0.0f;
    float Damage = 0.0f;
    float initialDamageDelay = 0.5f;

    /// Damage ticks dealt so far.
    int Ticks() const { return ticks; }

    void Start() override;

private:
    Engine::Routine DamageRoutine();
    void DealDamage();

    Engine::Ref<UnitManager> unitManager;
    std::vector<IDamageable*> inRadius;  // reused between ticks
    int ticks = 0;
};

}  // namespace Torvane::Affectors
