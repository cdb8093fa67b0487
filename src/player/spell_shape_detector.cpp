/*
 * Averages a stroke's points for the shape detectors and projects that mean to the screen.
 */
#include "player/spell_shape_detector.h"

#include "engine/render/camera.h"

namespace Torvane {

Engine::Vector3 SpellShapeDetector::Center(const std::vector<Engine::Vector3>& points, Engine::Vector2& screenCenter) {
    Engine::Vector3 sum;
    for (const Engine::Vector3& p : points) sum = sum + p;
    // Each sample weighs the same, so the mean leans towards dense stretches: x values 0, 0 and 3
    // give 1.
    const Engine::Vector3 center = sum / static_cast<float>(points.size());
    screenCenter = {0.0f, 0.0f};
    if (const Engine::Camera* camera = Engine::Camera::main()) {
        const Engine::Vector3 screen = camera->WorldToScreenPoint(center);
        screenCenter = {screen.x, screen.y};
    }
    return center;
}

}  // namespace Torvane
