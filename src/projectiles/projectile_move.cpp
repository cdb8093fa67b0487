/*
 * Moves an object along its facing until its first trigger contact, then spawns an impact,
 * detaches the trails and destroys the object. Setting speed to zero both stops the flight and
 * marks the contact as handled. Impacts and particle trails get a TimedRemoval, which destroys
 * them later.
 */
#include "projectiles/projectile_move.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/core/game_object.h"
#include "engine/animation/particle_system.h"
#include "engine/math/quaternion.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

using namespace Torvane::Engine;

namespace {

// The rotation that turns the up axis onto `normal`.
Quaternion UpTowards(Vector3 normal) {
    Vector3 up = Vector3::up();
    Vector3 n = normal.normalized();
    // A unit vector has squared length 1, so a value below 0.5 means the input had no direction.
    if (n.sqrMagnitude() < 0.5f) return Quaternion::identity();
    float cosine = Vector3::Dot(up, n);
    if (cosine > 0.9999f) return Quaternion::identity();
    // Opposite vectors have no usable cross product, so a fixed horizontal axis serves for the
    // half turn.
    if (cosine < -0.9999f) return Quaternion::AngleAxis(180.0f, Vector3::right());
    Vector3 axis = Vector3::Cross(up, n).normalized();
    // For a normal of (1, 0, 0) the cosine is 0, giving 90 degrees about (0, 0, -1). The clamp
    // keeps rounding from pushing acos out of its domain.
    float degrees = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 57.2957795f;
    return Quaternion::AngleAxis(degrees, axis);
}

void RemoveAfter(GameObject& object, float seconds) {
    auto& removal = object.AddComponent<TimedRemoval>();
    removal.delay = seconds;
}

}  // namespace

void ProjectileMove::Start() { rb = GetComponent<Collider>(); }

void ProjectileMove::FixedUpdate() {
    if (speed == 0.0f || !rb) return;
    transform().SetPosition(transform().position() + transform().forward() * (speed * Time::deltaTime()));
}

void ProjectileMove::OnTriggerEnter(Collider& other) {
    if (speed == 0.0f) return;  // only the first contact counts
    speed = 0.0f;
    Vector3 here = transform().position();
    Vector3 contact = other.ClosestPoint(here);
    Vector3 normal = here - contact;
    // When position and contact coincide there is no direction between them, so the impact faces
    // back along the flight.
    if (normal.sqrMagnitude() < 1e-8f) normal = transform().forward() * -1.0f;
    if (impactTemplate) {
        GameObject& impact = World::Instantiate(*impactTemplate, contact, UpTowards(normal));
        RemoveAfter(impact, kImpactLifetime);
    }
    for (GameObject* trail : trails) {
        if (!trail) continue;
        // Trails are child objects and must be detached before the projectile is destroyed, or
        // they would go with it.
        trail->transform().SetParent(nullptr, true);
        if (auto* system = trail->GetComponent<ParticleSystem>()) {
            system->Stop();
            RemoveAfter(*trail, system->duration() + system->startLifetime());
        }
    }
    World::Destroy(gameObject());
}

void TimedRemoval::Start() { StartCoroutine(RemoveLater()); }

Routine TimedRemoval::RemoveLater() {
    co_await WaitForSeconds(delay);
    World::Destroy(gameObject());
}
