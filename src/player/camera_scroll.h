#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane {

class CameraMover;

/// Scrolls its object sideways with the camera's moves (a parallax layer). Nothing
/// subscribes it to the mover's events; a scene may.
class CameraScroll : public Engine::Behaviour {
public:
    float speed = 0.0f;  // editor: world x per unit of camera move
    Engine::Ref<CameraMover> cameraMover;

    /// Moves the object by speed x `x` along world x.
    void OnCameraMove(float x);
    /// Stops the object's delayed routines.
    void OnCameraStop();
};

}  // namespace Torvane
