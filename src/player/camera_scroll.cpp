/*
 * Adds each reported camera move, scaled, to the object's current position, so shifts accumulate.
 */
#include "player/camera_scroll.h"

#include "engine/core/transform.h"

namespace Torvane {

void CameraScroll::OnCameraMove(float x) {
    transform().SetPosition(transform().position() + Engine::Vector3(speed * x, 0.0f, 0.0f));
}

void CameraScroll::OnCameraStop() { StopAllCoroutines(); }

}  // namespace Torvane
