#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {

/// How the battlefield's navmesh is built. The field is the rectangle min..max in x and z,
/// a flat ground at height min.y.
struct NavMeshBuildSettings {
    Vector3 min{-60.0f, 0.0f, -30.0f};
    Vector3 max{60.0f, 0.0f, 30.0f};
    float cellSize = 0.3f;          // metres per voxel across the ground
    float cellHeight = 0.2f;        // metres per voxel upwards
    float agentHeight = 2.0f;       // the walkers the mesh is baked for
    float agentRadius = 0.5f;       // the mesh keeps this far from walls and carved obstacles
    float agentMaxClimb = 0.9f;
    int tileSize = 48;              // cells per tile side, 16..255
    int maxObstacles = 2048;        // carved obstacles alive at once
    int maxAgents = 4096;           // crowd bodies alive at once; the crowd grows to this as needed
    float maxAgentRadius = 2.0f;    // sizes the crowd's neighbour grid (cells 3x this); wider bodies still work
    int maxPathPlansPerFrame = 64;  // the rest waits for the next frame, in request order
    int maxTileRebuildsPerFrame = 32;
    float placeSearchExtent = 3.0f;         // how far off the mesh a new body may stand
    float destinationSearchExtent = 10.0f;  // how far off the mesh a destination may lie
};

/// A box that is never walkable, baked into the mesh at build time.
struct NavStaticObstacle {
    Vector3 center;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    float yawDegrees = 0.0f;
};

enum class NavPathStatus {
    Complete,  // the path ends at the destination
    Partial,   // the destination is unreachable; the path ends as near to it as the mesh allows
    Invalid,   // no path: no mesh, off the mesh, or not asked yet
};

/// A carved obstacle in the tile cache. Empty handles are invalid.
struct NavObstacleHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

/// A body in the crowd. Empty handles are invalid.
struct NavBodyHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

/// What a body asks of the crowd this frame.
struct NavBodyParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxSpeed = 3.5f;
    float acceleration = 8.0f;
    float baseOffset = 0.0f;    // the transform stays this far above the mesh (flying units)
    float timeHorizon = 0.0f;   // avoidance look-ahead in seconds; 0: the world's prediction time
    bool standing = false;      // pinned to its transform; others steer around it
    bool avoidOthers = true;    // steers around neighbours; without it only overlaps are resolved
    bool autoRepath = true;     // plans again when carved obstacles change
    bool followsTransform = true;  // the owner's transform is the body's: moved by hand, the body goes along
};

/// What the crowd reports about a body.
struct NavBodyState {
    bool onMesh = false;
    bool hasPath = false;
    bool pathPending = false;
    bool atPathEnd = false;  // arrived: the crowd lets it stand until pushed away
    NavPathStatus pathStatus = NavPathStatus::Invalid;
    Vector3 position;       // on the mesh
    Vector3 velocity;
    Vector3 destination;    // as asked
    Vector3 steeringTarget; // the next corner of the path
    float remainingDistance = 0.0f;  // along the path; infinity without one
};

/// Implemented by the navigation components that own a crowd body.
class INavBody {
public:
    virtual ~INavBody() = default;
    /// Before each crowd step: the body's wishes for this frame.
    virtual NavBodyParams NavBodyStep() = 0;
    /// After a crowd step moved a body that is not standing (mesh position, velocity, step).
    virtual void OnNavBodyMoved(Vector3 meshPosition, Vector3 velocity, float dt) = 0;

protected:
    /// Places `t` at the mesh position raised by `baseOffset` and, when `rotate`, turns it
    /// towards its horizontal velocity by at most `degreesPerSecond` × dt.
    static void FollowBody(Transform& t, Vector3 meshPosition, Vector3 velocity, float dt, float baseOffset,
                           bool rotate, float degreesPerSecond);
};

/// The navigation of one battle scene: a tiled navmesh of the battlefield built at scene
/// start, a tile cache for obstacles carved and uncarved at run time, and a crowd of bodies
/// with local avoidance. Paths are planned by the world (at most maxPathPlansPerFrame per
/// frame, in request order) and followed by the crowd in step 8 of the frame. Registered
/// with the engine on first use; Engine::Reset drops the mesh, bodies and obstacles.
class NavigationWorld : public EngineSystem {
public:
    NavigationWorld();
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    static NavigationWorld& Instance();

    /// Builds the mesh of the field with the static obstacles baked in. Carved obstacles and
    /// bodies that already exist are carried over onto the new mesh. Bad settings are logged
    /// and answered with false; the previous mesh then stays.
    bool Build(const NavMeshBuildSettings& settings, const std::vector<NavStaticObstacle>& staticObstacles = {});
    /// Drops the mesh; bodies and carved obstacles stay registered, off the mesh.
    void Clear();
    bool isBuilt() const;
    const NavMeshBuildSettings& settings() const;

    /// The nearest mesh point within maxDistance (horizontally and vertically) of `point`;
    /// false (none) when there is none or no mesh.
    bool SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) const;
    /// The corner points of the shortest path, start and end included. Points off the mesh
    /// (beyond destinationSearchExtent) give Invalid and no corners.
    NavPathStatus CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;

    /// Carves a standing cylinder (a building, a castle) out of the mesh; the crowd walks
    /// around it once the tiles are rebuilt in the next frame. The hole is widened by the
    /// mesh's agentRadius. A bad size or a full table is logged and gives an empty handle.
    NavObstacleHandle AddObstacle(Vector3 position, float radius, float height, std::string_view owner = "");
    /// False for an empty or stale handle.
    bool RemoveObstacle(NavObstacleHandle handle);
    int obstacleCount() const;
    /// Rebuilds every tile touched by obstacle changes now, instead of over the next frames.
    void FlushObstacles();

    /// The look-ahead of agents that do not set their own (the NavMeshAgent default).
    float avoidancePredictionTime() const;
    void SetAvoidancePredictionTime(float seconds);

    /// Bodies, for the navigation components. The body is placed on the mesh at once when
    /// there is one (and tried again every frame until it is), with its transform snapped.
    /// `kind` is static text naming the owner's class ("PathMover"); the log names the body
    /// by it and the owner's object name.
    NavBodyHandle AddBody(INavBody& owner, Vector3 position, const NavBodyParams& params, std::string_view kind);
    void RemoveBody(NavBodyHandle& handle);
    /// Queues a path plan to `destination`. False, with nothing changed, when the body is
    /// off the mesh or the destination is beyond destinationSearchExtent of it.
    bool SetBodyDestination(NavBodyHandle handle, Vector3 destination);
    void ResetBodyPath(NavBodyHandle handle);
    /// Moves the body to the mesh point nearest `position`, dropping its path.
    bool WarpBody(NavBodyHandle handle, Vector3 position);
    NavBodyState BodyState(NavBodyHandle handle) const;
    int bodyCount() const;

    /// Paths planned since the last reset (the diagnostics of re-planning).
    long pathsPlanned() const;

    void Update() override;
    void Reset() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Torvane::Engine
