#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/navigation/navigation_world.h"

namespace Torvane::Engine {

class PathMover;

/// Plans the paths its object's PathMover asks for. Disabled, it plans nothing: the mover
/// then stays where it is.
class PathRequester : public Behaviour {
public:
    /// Plans `mover`'s path to `destination` in the navigation step. False, with an error
    /// logged, when this requester is disabled or the destination is not on the navmesh.
    bool RequestPath(PathMover& mover, Vector3 destination);
    /// A path between two points now, for look-ahead queries (see NavigationWorld).
    NavPathStatus CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;
    int pathsRequested() const { return pathsRequested_; }

private:
    int pathsRequested_ = 0;
};

}  // namespace Torvane::Engine
