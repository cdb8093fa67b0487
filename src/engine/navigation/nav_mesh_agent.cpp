/*
 * Ties an agent component to a body in the navigation world's crowd. Enabling adds the body and
 * disabling removes it; in between, state is looked up through the handle and not cached here. In
 * each update the world pulls fresh parameters through NavBodyStep, and after the crowd has moved
 * it hands the new mesh position to OnNavBodyMoved, which moves the transform.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <cmath>
#include <limits>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"

namespace Torvane::Engine {

namespace {
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    NavigationWorld& world = NavigationWorld::Instance();
    if (!isActiveAndEnabled() || !world.BodyState(body_).onMesh) {
        Debug::LogError("NavMeshAgent '{}': SetDestination needs an active agent placed on the navmesh", name());
        return false;
    }
    if (!world.SetBodyDestination(body_, target)) {
        Debug::LogError("NavMeshAgent '{}': destination ({:.2f}, {:.2f}, {:.2f}) is not on the navmesh", name(),
                        target.x, target.y, target.z);
        return false;
    }
    return true;
}

Vector3 NavMeshAgent::destination() const { return NavigationWorld::Instance().BodyState(body_).destination; }
void NavMeshAgent::ResetPath() { NavigationWorld::Instance().ResetBodyPath(body_); }
bool NavMeshAgent::Warp(Vector3 position) { return NavigationWorld::Instance().WarpBody(body_, position); }
Vector3 NavMeshAgent::velocity() const { return NavigationWorld::Instance().BodyState(body_).velocity; }
bool NavMeshAgent::isOnNavMesh() const { return NavigationWorld::Instance().BodyState(body_).onMesh; }
bool NavMeshAgent::hasPath() const { return NavigationWorld::Instance().BodyState(body_).hasPath; }
bool NavMeshAgent::pathPending() const { return NavigationWorld::Instance().BodyState(body_).pathPending; }
NavPathStatus NavMeshAgent::pathStatus() const { return NavigationWorld::Instance().BodyState(body_).pathStatus; }
float NavMeshAgent::remainingDistance() const {
    return NavigationWorld::Instance().BodyState(body_).remainingDistance;
}
Vector3 NavMeshAgent::steeringTarget() const { return NavigationWorld::Instance().BodyState(body_).steeringTarget; }

void NavMeshAgent::OnEnable() {
    body_ = NavigationWorld::Instance().AddBody(*this, transform().position(), Params(),
                                                "NavMeshAgent");
}

void NavMeshAgent::OnDisable() { NavigationWorld::Instance().RemoveBody(body_); }

NavBodyParams NavMeshAgent::Params() const {
    NavBodyParams p;
    p.radius = radius;
    p.height = height;
    // Stopping works through the speed limit, so path and destination stay and walking goes on
    // once the flag clears.
    p.maxSpeed = isStopped ? 0.0f : speed;
    p.acceleration = acceleration;
    p.baseOffset = baseOffset;
    p.autoRepath = autoRepath;
    p.followsTransform = updatePosition;
    return p;
}

NavBodyParams NavMeshAgent::NavBodyStep() {
    NavBodyParams p = Params();
    if (stoppingDistance > 0.0f) {
        const NavBodyState s = NavigationWorld::Instance().BodyState(body_);
        // The path is kept while braking, so an agent pushed back beyond the distance gets its
        // speed again in the next step. With a stoppingDistance of 2, a remaining 1.9 gives a
        // maxSpeed of 0.
        if (s.hasPath && s.remainingDistance <= stoppingDistance) p.maxSpeed = 0.0f;
    }
    return p;
}

void NavMeshAgent::OnNavBodyMoved(Vector3 meshPosition, Vector3 v, float dt) {
    // Without updatePosition the body still walks in the crowd, and followsTransform is false too,
    // so the world does not compare the transform with it.
    if (!updatePosition) return;
    FollowBody(transform(), meshPosition, v, dt, baseOffset, updateRotation, angularSpeed);
}

}  // namespace Torvane::Engine
