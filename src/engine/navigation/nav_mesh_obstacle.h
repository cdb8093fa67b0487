#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/navigation/navigation_world.h"

namespace Torvane::Engine {

/// Something agents go around. Carving: a cylinder cut out of the navmesh, so paths lead
/// around it (buildings, castles); it is cut again when it moves by more than
/// carvingMoveThreshold. Not carving: a standing body in the crowd that moving agents steer
/// around (a stopped unit). Changes of the fields apply in the next frame.
class NavMeshObstacle : public Behaviour, public INavBody {
public:
    float radius = 0.5f;
    float height = 2.0f;
    bool carving = false;
    float carvingMoveThreshold = 0.1f;

    bool isCarved() const { return static_cast<bool>(carved_); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    NavBodyParams NavBodyStep() override;
    void OnNavBodyMoved(Vector3 meshPosition, Vector3 velocity, float dt) override;

private:
    void Join();
    void Leave();

    NavObstacleHandle carved_;
    NavBodyHandle body_;
    bool joinedCarving_ = false;
    float carvedRadius_ = 0.0f;
    float carvedHeight_ = 0.0f;
    Vector3 carvedAt_;
};

}  // namespace Torvane::Engine
