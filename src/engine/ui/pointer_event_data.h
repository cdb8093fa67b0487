#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace Torvane::Engine {

class GameObject;
class Graphic;

/// The widget a raycast hit.
struct RaycastResult {
    Ref<GameObject> gameObject;  // the object of the graphic that was hit
    Ref<Graphic> graphic;
    int depth = 0;          // position in the draw order; higher is on top
    Vector2 screenPosition;

    bool isValid() const { return gameObject.IsAlive(); }
};

/// One pointer as the event system sees it: the mouse (id kMouseId) or a finger (its
/// finger id). Handlers receive it by reference; it lives as long as the pointer.
struct PointerEventData {
    static constexpr int kMouseId = -1;

    int pointerId = kMouseId;
    Vector2 position;       // now, screen pixels, origin bottom-left
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the press began
    bool dragging = false;  // begin-drag has been sent and end-drag not yet
    bool eligibleForClick = false;
    bool useDragThreshold = true;

    RaycastResult pointerCurrentRaycast;  // the topmost widget under the pointer now
    RaycastResult pointerPressRaycast;    // the topmost widget under the pointer at the press
    Ref<GameObject> pointerEnter;         // the innermost object the pointer is over
    Ref<GameObject> pointerPress;         // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;      // the object hit at the press, handler or not
    Ref<GameObject> pointerDrag;          // the object that takes the drag events

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace Torvane::Engine
