#pragma once

#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Torvane::Content {

/// Where the render bench puts things.
struct RenderBenchLayout {
    Engine::Vector3 cameraPosition;
    Engine::Quaternion cameraRotation;
    float cameraFieldOfView = 50.0f;
    std::vector<Engine::Vector3> team1;  // west army, facing east
    std::vector<Engine::Vector3> team2;  // east army, facing west
};

/// The game's own units held still for the render benchmark: the duel's unit templates
/// ("Unit/<Type>", every type in turn) in ranks of two armies facing each other on a
/// ground, all in front of one camera, tinted in their side's colour. Nothing moves: the
/// units' game behaviours are switched off, their renderers, health bars and effects stay.
/// Registered as "RenderBench".
class RenderBenchScene {
public:
    static constexpr const char* kSceneName = "RenderBench";
    static constexpr float kSpacing = 1.3f;  // between neighbours in a rank and between ranks

    /// Units of both sides together in the next build (split evenly; at least 2).
    static void SetUnitCount(int count);
    static int unitCount();

    /// The layout `Build` makes with the current unit count.
    static RenderBenchLayout Layout();

    /// Builds the scene (a scene builder: call through the scene manager). The unit
    /// templates must be registered (RegisterBattlePrefabs).
    static void Build();
};

}  // namespace Torvane::Content
