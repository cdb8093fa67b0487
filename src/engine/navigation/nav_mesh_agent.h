#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/navigation/navigation_world.h"

namespace Torvane::Engine {

/// A walker of the navmesh: plans a path to its destination and follows it in the crowd,
/// steering around other bodies. The fields are read every frame. It joins the crowd when
/// enabled and leaves it when disabled.
class NavMeshAgent : public Behaviour, public INavBody {
public:
    float speed = 3.5f;            // metres per second
    float angularSpeed = 120.0f;   // degrees per second the transform turns towards its motion
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f; // stops this far before the end of its path
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;       // the transform stays this far above the mesh (flying units)
    bool autoBraking = true;       // Detour's crowd always slows down at the end of a path
    bool autoRepath = true;        // plans again when carved obstacles change
    int avoidancePriority = 50;    // 0..99; kept for the game, Detour's crowd treats all alike
    bool isStopped = false;        // holds still, keeping its path
    bool updatePosition = true;
    bool updateRotation = true;

    /// Asks for a path; planned in this frame's navigation step or, in a busy frame, a
    /// later one. False with an error logged when the agent is not on the navmesh, or when
    /// the destination is not within the mesh's destinationSearchExtent; the old path stays.
    bool SetDestination(Vector3 target);
    Vector3 destination() const;
    void ResetPath();
    /// Moves to the mesh point nearest `position`, dropping the path.
    bool Warp(Vector3 position);

    Vector3 velocity() const;
    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;
    NavPathStatus pathStatus() const;
    /// Along the path; infinity without one.
    float remainingDistance() const;
    /// The next corner of the path.
    Vector3 steeringTarget() const;
    /// The crowd body (empty while disabled).
    NavBodyHandle body() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;

    NavBodyParams NavBodyStep() override;
    void OnNavBodyMoved(Vector3 meshPosition, Vector3 velocity, float dt) override;

private:
    NavBodyParams Params() const;

    NavBodyHandle body_;
};

}  // namespace Torvane::Engine
