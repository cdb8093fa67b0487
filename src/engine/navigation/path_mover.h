#pragma once

#include <limits>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/navigation/navigation_world.h"

namespace Torvane::Engine {

class LocalAvoidance;
class PathRequester;

/// The movement script: walks its object to `destination` along paths planned by the
/// PathRequester beside it, and re-plans by itself whenever the destination changes (or
/// carved obstacles do). With an enabled LocalAvoidance beside it, it steers around its
/// neighbours. The fields are read every frame. Disabled, it leaves the crowd; an enabled
/// LocalAvoidance then keeps the object there as a standing body.
class PathMover : public Behaviour, public INavBody {
public:
    static constexpr float kNoDestination = std::numeric_limits<float>::infinity();

    Vector3 destination{kNoDestination, kNoDestination, kNoDestination};  // infinite: none
    float maxSpeed = 5.0f;
    bool isStopped = false;               // holds still, keeping its path
    bool slowWhenNotFacingTarget = true;  // slower while it turns towards its path
    float height = 2.0f;
    float radius = 0.5f;
    float rotationSpeed = 360.0f;         // degrees per second
    bool enableRotation = true;
    float acceleration = 20.0f;
    float baseOffset = 0.0f;              // the transform stays this far above the mesh
    float endReachedDistance = 0.2f;

    bool hasDestination() const;
    /// Plans again even though the destination has not changed.
    void SearchPath() { searchWanted_ = true; }

    Vector3 velocity() const;
    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;
    NavPathStatus pathStatus() const;
    float remainingDistance() const;
    /// At the end of its path (for an unreachable destination: as near as it gets).
    bool reachedEndOfPath() const;

    NavBodyHandle body() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;

    NavBodyParams NavBodyStep() override;
    void OnNavBodyMoved(Vector3 meshPosition, Vector3 velocity, float dt) override;

private:
    NavBodyParams Params() const;
    void RequestIfChanged();

    NavBodyHandle body_;
    Ref<LocalAvoidance> avoidance_;
    Ref<PathRequester> requester_;
    Vector3 requested_;
    bool requestedValid_ = false;
    bool searchWanted_ = false;
    bool requesterMissingLogged_ = false;
};

}  // namespace Torvane::Engine
