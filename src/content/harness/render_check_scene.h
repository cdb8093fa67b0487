#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Torvane::Content {

/// Where the render check puts things, so tests can find them on screen.
struct RenderCheckLayout {
    Engine::Vector3 cameraPosition;
    Engine::Quaternion cameraRotation;
    float cameraFieldOfView = 60.0f;
    std::vector<Engine::Vector3> team1;  // unit positions on the west half
    std::vector<Engine::Vector3> team2;  // unit positions on the east half
};

/// A still scene that shows what the renderer can draw: a battlefield ground with its two
/// halves, team-coloured composite units on each side (one outlined, with blob shadows), a
/// translucent placement highlight, a spell-marker projector, a particle emitter, a
/// world-space health bar, and an overlay canvas with an image, a row of icons and a
/// rich-text label. Registered as "RenderCheck"; the render benchmark fills it with more units.
class RenderCheckScene {
public:
    static constexpr Engine::Color kTeam1Color{0.15f, 0.35f, 1.0f, 1.0f};  // blue
    static constexpr Engine::Color kTeam2Color{1.0f, 0.2f, 0.12f, 1.0f};   // red
    static constexpr int kDefaultUnitsPerSide = 6;

    /// Builds the scene (a scene builder: call through the scene manager).
    static void Build();

    /// Units on each side in the next build (at least 1).
    static void SetUnitsPerSide(int count);
    static int unitsPerSide();

    /// The layout `Build` makes with the current unit count.
    static RenderCheckLayout Layout();
};

}  // namespace Torvane::Content
