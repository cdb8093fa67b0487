#include "ui/building_canvas.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace Torvane {

void BuildingCanvas::Awake() {
    // The engine's canvas has no camera of its own: the front end draws world-space canvases
    // from the main camera, so keeping it here is what the building's canvas needs.
    worldCamera = Engine::Camera::main();
}

}  // namespace Torvane
