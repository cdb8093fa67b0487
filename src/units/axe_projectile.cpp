/*
 * A thrown axe goes through a fixed cycle: enabling resets its visuals, Launch starts the flight
 * and the trail, Move spins the model, and OnHit swaps the model for a burst and schedules
 * removal. The rate steers both sets of effects, so SetRate has to come before Launch.
 */
#include "units/axe_projectile.h"

#include <utility>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Torvane::Projectiles {

// OnHit hides the axe model, so an object that is used again must show it here and start with its
// effects off.
void AxeProjectile::OnEnable() {
    Projectile::OnEnable();
    ToggleEffects(runEffects, false);
    ToggleEffects(hitEffects, false);
    if (axeView) axeView->SetActive(true);
}

void AxeProjectile::Launch(Engine::Vector3 point, Torvane::Team team, Engine::GameObject& followed,
                           ReachCallback callback) {
    BeginFlight(point, team, &followed, followed.transform().position(), std::move(callback));
    // Rate 1 flies without a trail, as neither branch takes it.
    if (rate == 3) {
        RunIndexed(runEffects, 4, "runEffects");
    } else if (rate == 2) {
        for (std::size_t i = 0; i < 4; ++i) RunIndexed(runEffects, i, "runEffects");
    }
}

void AxeProjectile::Move() {
    Projectile::Move();
    if (axeView) {
        Engine::Transform& view = axeView->transform();
        // Scaling by the frame time keeps the spin independent of the frame rate: 360 degrees per
        // second over a 0.02 s frame gives 7.2 degrees. Multiplying on the right turns the axe
        // about its own right axis.
        float degrees = axeRotationSpeed * Engine::Time::deltaTime();
        view.SetLocalRotation(view.localRotation() * Engine::Quaternion::AngleAxis(degrees, Engine::Vector3::right()));
    }
}

// Rate 3 has no burst of its own; the axe just disappears.
void AxeProjectile::OnHit() {
    if (rate == 1) {
        for (std::size_t i = 0; i < 3; ++i) RunIndexed(hitEffects, i, "hitEffects");
    } else if (rate == 2) {
        RunIndexed(hitEffects, 3, "hitEffects");
        RunIndexed(hitEffects, 4, "hitEffects");
    }
    if (axeView) axeView->SetActive(false);
    // A coroutine needs an active object to run on, so an axe that is already inactive gets no
    // removal timer.
    if (gameObject().activeInHierarchy()) StartCoroutine(RemoveAfterDelay());
}

void AxeProjectile::RunIndexed(const std::vector<Engine::ParticleSystem*>& effects, std::size_t index,
                               const char* field) {
    // Rate 3 asks for index 4, for example, so runEffects needs five entries; a shorter list costs
    // only that effect and a log line.
    if (index >= effects.size()) {
        Engine::Debug::LogError("{} '{}': rate {} needs {} entry {}, but it has {}", "AxeProjectile", name(), rate,
                                field, index, effects.size());
        return;
    }
    RunEffect(effects[index]);
}

Engine::Routine AxeProjectile::RemoveAfterDelay() {
    // The object outlives its hidden model by destroyDelay, which gives the hit effects time to
    // play.
    co_await Engine::WaitForSeconds(destroyDelay);
    Destroy();
}

}  // namespace Torvane::Projectiles
