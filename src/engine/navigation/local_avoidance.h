#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/navigation/navigation_world.h"

namespace Torvane::Engine {

class PathMover;

/// Keeps its object's body apart from the others. With an enabled PathMover beside it, the
/// mover's body steers around its neighbours; without one (or with the mover disabled) the
/// object stays in the crowd as a standing body that the others steer around.
class LocalAvoidance : public Behaviour, public INavBody {
public:
    float timeHorizon = 2.0f;  // seconds of look-ahead for collisions with neighbours
    int maxNeighbours = 10;    // Detour's crowd looks at 6 at most, whatever is asked
    float radius = 0.5f;       // of the standing body when there is no PathMover beside it
    float height = 2.0f;

    /// True while this object is a standing body in the crowd.
    bool isStandingBody() const { return static_cast<bool>(body_); }

    void OnEnable() override;
    void OnDisable() override;

    /// The PathMover beside it hands the object's body over when it stops and takes it back
    /// when it moves again.
    void ClaimBody();
    void ReleaseBody();

    NavBodyParams NavBodyStep() override;
    void OnNavBodyMoved(Vector3 meshPosition, Vector3 velocity, float dt) override;

private:
    NavBodyHandle body_;
    Ref<PathMover> mover_;
};

}  // namespace Torvane::Engine
