/*
 * Registers an obstacle with the navigation world in one of two forms, carving or a standing body,
 * as `carving` says. Join records the settings it used; Update compares them with the current ones
 * and leaves and joins again when they differ enough.
 */
#include "engine/nav_mesh_obstacle.h"

#include "engine/transform.h"

namespace Torvane::Engine {

void NavMeshObstacle::OnEnable() { Join(); }
void NavMeshObstacle::OnDisable() { Leave(); }

void NavMeshObstacle::Join() {
    NavigationWorld& world = NavigationWorld::Instance();
    joinedCarving_ = carving;
    carvedAt_ = transform().position();
    carvedRadius_ = radius;
    carvedHeight_ = height;
    if (carving) {
        carved_ = world.AddObstacle(carvedAt_, radius, height, "NavMeshObstacle '" + name() + "'");
    } else {
        body_ = world.AddBody(*this, carvedAt_, NavBodyStep(), "NavMeshObstacle '" + name() + "'");
    }
}

void NavMeshObstacle::Leave() {
    NavigationWorld& world = NavigationWorld::Instance();
    if (carved_) world.RemoveObstacle(carved_);
    // Cleared so that a later Leave, after a switch to the body form, does not remove it again.
    carved_ = {};
    world.RemoveBody(body_);
}

void NavMeshObstacle::Update() {
    bool rejoin = carving != joinedCarving_;
    if (joinedCarving_ && !rejoin) {
        const Vector3 p = transform().position();
        // Measured from the last carved position, not the last frame, so slow drift adds up: with
        // a threshold of 0.1, steps of 0.04 rejoin on the third.
        rejoin = Vector3::Distance(p, carvedAt_) > carvingMoveThreshold || radius != carvedRadius_ ||
                 height != carvedHeight_;
    }
    if (rejoin) {
        Leave();
        Join();
    }
}

NavBodyParams NavMeshObstacle::NavBodyStep() {
    NavBodyParams p;
    p.radius = radius;
    p.height = height;
    p.maxSpeed = 0.0f;
    p.standing = true;
    p.avoidOthers = false;
    p.autoRepath = false;
    return p;
}

void NavMeshObstacle::OnNavBodyMoved(Vector3, Vector3, float) {}

}  // namespace Torvane::Engine
