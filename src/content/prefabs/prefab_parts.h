#pragma once

#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {
class Canvas;
class GameObject;
class Image;
class ParticleSystem;
}  // namespace Torvane::Engine

namespace Torvane::Content {

/// How a particle effect of a template looks and plays.
struct ParticleLook {
    Engine::Color color = Engine::Color::white();
    float size = 0.3f;
    float speed = 1.0f;
    float lifetime = 0.5f;
    float rate = 20.0f;     // particles per second while it plays
    int burst = 0;          // particles at the start of each cycle
    float radius = 0.2f;    // emission sphere
    float duration = 1.0f;  // seconds of a cycle
    bool loop = true;
    bool world = false;     // particles stay where they were emitted (trails)
};

/// The parts of a world-space bar a health bar drives.
struct WorldBar {
    Engine::Canvas& canvas;
    Engine::Image& fill;  // horizontal, over a dark back
};

/// Building blocks the battle templates share: child objects, mesh children and particle
/// effects on children of their own (starting and stopping an effect toggles its object).
class PrefabParts {
public:
    static Engine::GameObject& Child(Engine::GameObject& parent, std::string_view name,
                                     Engine::Vector3 localPosition = {});
    /// A child drawing the registered mesh, tinted `color`.
    static Engine::GameObject& MeshChild(Engine::GameObject& parent, std::string_view name, std::string_view mesh,
                                         Engine::Vector3 localPosition = {}, Engine::Color color = Engine::Color::white());
    /// A particle system on a new, inactive child; it plays only when started. The seed keeps
    /// the emission pattern the same from one build to the next.
    static Engine::ParticleSystem& Effect(Engine::GameObject& parent, std::string_view name, const ParticleLook& look,
                                          Engine::Vector3 localPosition = {});
    /// Makes `object` a world-space canvas of `size` at `scale` with a dark back and a fill
    /// inset by 3 units on each side.
    static WorldBar AddWorldBar(Engine::GameObject& object, Engine::Vector2 size, float scale);
};

}  // namespace Torvane::Content
