/*
 * Registers an obstacle with the navigation world either as a cylinder cut from the mesh or as a
 * standing crowd body, depending on the carving flag. Join records what it registered; Update
 * compares that record with the fields and the transform, and leaves and joins again when they
 * differ.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/transform.h"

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
        // On the stack: an obstacle is cut again each time it moves.
        fmt::basic_memory_buffer<char, 128> label;
        fmt::format_to(std::back_inserter(label), "NavMeshObstacle '{}'", name());
        carved_ = world.AddObstacle(carvedAt_, radius, height, std::string_view(label.data(), label.size()));
    } else {
        body_ = world.AddBody(*this, carvedAt_, NavBodyStep(), "NavMeshObstacle");
    }
}

void NavMeshObstacle::Leave() {
    NavigationWorld& world = NavigationWorld::Instance();
    if (carved_) world.RemoveObstacle(carved_);
    carved_ = {};
    // Called for both forms; an empty handle matches no body and is simply reset.
    world.RemoveBody(body_);
}

void NavMeshObstacle::Update() {
    bool rejoin = carving != joinedCarving_;
    if (joinedCarving_ && !rejoin) {
        const Vector3 p = transform().position();
        // Measured from where the cylinder was cut, so slow drift adds up: with steps of 0.04 the
        // third one, at 0.12, passes a threshold of 0.1.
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
