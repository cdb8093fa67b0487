/*
 * Passes a mover's destination to the navigation world and reports refusals, and also answers
 * direct path queries without involving a mover.
 */
#include "engine/navigation/path_requester.h"

#include "engine/core/debug.h"
#include "engine/navigation/path_mover.h"

namespace Torvane::Engine {

bool PathRequester::RequestPath(PathMover& mover, Vector3 destination) {
    if (!isActiveAndEnabled()) {
        Debug::LogError("PathRequester '{}': asked for a path while disabled", name());
        return false;
    }
    // Counts requests that reach the navigation world, including those it refuses, but not those
    // made while disabled.
    ++pathsRequested_;
    // The mover must already have its body, since the destination is set through that handle.
    if (!NavigationWorld::Instance().SetBodyDestination(mover.body(), destination)) {
        Debug::LogError("PathRequester '{}': destination ({:.2f}, {:.2f}, {:.2f}) is not on the navmesh", name(),
                        destination.x, destination.y, destination.z);
        return false;
    }
    return true;
}

NavPathStatus PathRequester::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
    return NavigationWorld::Instance().CalculatePath(from, to, corners);
}

}  // namespace Torvane::Engine
