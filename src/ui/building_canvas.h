#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Camera;
class Canvas;
}  // namespace Torvane::Engine

namespace Torvane {

/// The world-space canvas over a building (crowns, arrow): it is drawn for the main camera.
class BuildingCanvas : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Canvas> canvas;

    /// The camera the canvas faces; the main camera when the component is created.
    Engine::Camera* WorldCamera() const { return worldCamera.Get(); }

    void Awake() override;

private:
    Engine::Ref<Engine::Camera> worldCamera;
};

}  // namespace Torvane
