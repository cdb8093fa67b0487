/*
 * Moves an object through the navigation world by registering a body for it and feeding that body
 * a destination and movement parameters. On enable the body is added and the first request goes
 * out. After that NavBodyStep re-checks the destination and hands back fresh parameters, and
 * OnNavBodyMoved carries the result to the transform. The path and velocity live in the navigation
 * world, so the getters read them through the body handle and this class keeps only what it last
 * requested.
 */
#include "engine/navigation/path_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/local_avoidance.h"
#include "engine/navigation/path_requester.h"

namespace Torvane::Engine {

namespace {
constexpr float kMinFacingFactor = 0.1f;  // never quite stops while turning
}

// One infinite or NaN component is enough to mean no destination. This also keeps NaN out of the
// comparison in RequestIfChanged, where it would never equal itself and would cause a request on
// each step.
bool PathMover::hasDestination() const {
    return std::isfinite(destination.x) && std::isfinite(destination.y) && std::isfinite(destination.z);
}

Vector3 PathMover::velocity() const { return NavigationWorld::Instance().BodyState(body_).velocity; }
bool PathMover::isOnNavMesh() const { return NavigationWorld::Instance().BodyState(body_).onMesh; }
bool PathMover::hasPath() const { return NavigationWorld::Instance().BodyState(body_).hasPath; }
bool PathMover::pathPending() const { return NavigationWorld::Instance().BodyState(body_).pathPending; }
NavPathStatus PathMover::pathStatus() const { return NavigationWorld::Instance().BodyState(body_).pathStatus; }
float PathMover::remainingDistance() const { return NavigationWorld::Instance().BodyState(body_).remainingDistance; }

bool PathMover::reachedEndOfPath() const {
    // One snapshot is used for the whole test. A pending plan answers false even when the
    // remaining distance is already within endReachedDistance.
    const NavBodyState s = NavigationWorld::Instance().BodyState(body_);
    return s.hasPath && !s.pathPending && (s.atPathEnd || s.remainingDistance <= endReachedDistance);
}

void PathMover::OnEnable() {
    avoidance_ = Ref<LocalAvoidance>(GetComponent<LocalAvoidance>());
    requester_ = Ref<PathRequester>(GetComponent<PathRequester>());
    // The avoidance component gives up its body before the mover adds one, so the object is not in
    // the crowd twice. OnDisable does the reverse: it removes the mover's body, then lets an
    // enabled avoidance claim its own.
    if (LocalAvoidance* a = avoidance_.Get()) a->ReleaseBody();
    requestedValid_ = false;  // a new body plans afresh
    // Params reads avoidance_, and RequestIfChanged needs body_, so the order here is lookup,
    // body, request.
    body_ = NavigationWorld::Instance().AddBody(*this, transform().position(), Params(), "PathMover");
    RequestIfChanged();
}

void PathMover::OnDisable() {
    NavigationWorld::Instance().RemoveBody(body_);
    requestedValid_ = false;
    if (LocalAvoidance* a = avoidance_.Get(); a && a->isActiveAndEnabled()) a->ClaimBody();
}

void PathMover::RequestIfChanged() {
    NavigationWorld& world = NavigationWorld::Instance();
    if (!hasDestination()) {
        // The path is reset only when a request had been made, so a mover without a destination
        // does not reset it again on each step.
        if (requestedValid_) world.ResetBodyPath(body_);
        requestedValid_ = false;
        return;
    }
    if (requestedValid_ && !searchWanted_ && destination == requested_) return;
    PathRequester* requester = requester_.Get();
    if (!requester || !requester->isActiveAndEnabled()) {
        // Logged once per outage. The flag clears when an enabled requester is found again, and
        // returning without recording the destination means the next step tries again.
        if (!requesterMissingLogged_)
            Debug::LogError("PathMover '{}': no enabled PathRequester on its object, so no path is planned", name());
        requesterMissingLogged_ = true;
        return;
    }
    requesterMissingLogged_ = false;
    // Off the mesh the request waits until the body is placed; the placement error is logged.
    if (!world.BodyState(body_).onMesh) return;
    requester->RequestPath(*this, destination);
    // A refused destination is not asked again until it changes.
    requested_ = destination;
    requestedValid_ = true;
    searchWanted_ = false;
}

NavBodyParams PathMover::Params() const {
    NavBodyParams p;
    p.radius = radius;
    p.height = height;
    // Stopping is only a speed of zero, so the body and its path stay in place.
    p.maxSpeed = isStopped ? 0.0f : maxSpeed;
    p.acceleration = acceleration;
    p.baseOffset = baseOffset;
    const LocalAvoidance* a = avoidance_.Get();
    p.avoidOthers = a && a->isActiveAndEnabled();
    p.timeHorizon = p.avoidOthers ? a->timeHorizon : 0.0f;
    return p;
}

NavBodyParams PathMover::NavBodyStep() {
    RequestIfChanged();
    NavBodyParams p = Params();
    if (slowWhenNotFacingTarget && p.maxSpeed > 0.0f) {
        const NavBodyState s = NavigationWorld::Instance().BodyState(body_);
        Vector3 toward = s.steeringTarget - s.position;
        toward.y = 0.0f;
        Vector3 facing = transform().forward();
        facing.y = 0.0f;
        if (s.hasPath && toward.magnitude() > 1e-3f && facing.magnitude() > 1e-3f) {
            const float dot = Vector3::Dot(toward.normalized(), facing.normalized());
            // The speed follows the cosine of the angle between facing and path, both flattened to
            // the ground plane. With maxSpeed 5, a 60 degree turn gives 5 * 0.5 = 2.5, and facing
            // backwards clamps -1 to 0.1 and gives 0.5. The length checks above avoid normalizing
            // a vector close to zero.
            p.maxSpeed *= std::clamp(dot, kMinFacingFactor, 1.0f);
        }
    }
    return p;
}

void PathMover::OnNavBodyMoved(Vector3 meshPosition, Vector3 v, float dt) {
    FollowBody(transform(), meshPosition, v, dt, baseOffset, enableRotation, rotationSpeed);
}

}  // namespace Torvane::Engine
