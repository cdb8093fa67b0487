/*
 * Registers the object as a standing body, either on enable when no enabled PathMover is beside it
 * or later through ClaimBody; disabling gives the body up.
 */
#include "engine/navigation/local_avoidance.h"

#include "engine/core/transform.h"
#include "engine/navigation/path_mover.h"

namespace Torvane::Engine {

void LocalAvoidance::OnEnable() {
    mover_ = Ref<PathMover>(GetComponent<PathMover>());
    const PathMover* mover = mover_.Get();
    if (!mover || !mover->isActiveAndEnabled()) ClaimBody();
}

void LocalAvoidance::OnDisable() { ReleaseBody(); }

void LocalAvoidance::ClaimBody() {
    // A second claim would overwrite the handle of the body already held, so it is ignored.
    if (body_ || !isActiveAndEnabled()) return;
    body_ = NavigationWorld::Instance().AddBody(*this, transform().position(), NavBodyStep(),
                                                "LocalAvoidance");
}

void LocalAvoidance::ReleaseBody() { NavigationWorld::Instance().RemoveBody(body_); }

NavBodyParams LocalAvoidance::NavBodyStep() {
    NavBodyParams p;
    p.radius = radius;
    p.height = height;
    // The mover's size replaces this component's own, so the standing body matches the one the
    // mover describes.
    if (const PathMover* mover = mover_.Get()) {
        p.radius = mover->radius;
        p.height = mover->height;
        p.baseOffset = mover->baseOffset;
    }
    p.maxSpeed = 0.0f;
    p.standing = true;
    p.avoidOthers = false;
    p.autoRepath = false;
    return p;
}

void LocalAvoidance::OnNavBodyMoved(Vector3, Vector3, float) {}

}  // namespace Torvane::Engine
