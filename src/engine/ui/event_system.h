#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_event_data.h"

namespace Torvane::Engine {

class Canvas;

/// Sends the pointer to the widgets of the overlay canvases. Each frame, right after the
/// input snapshot (so that every Update already sees this frame's presses), it hit-tests
/// each pointer against the graphics in draw order (topmost first) and sends enter/exit,
/// down/up/click and begin-drag/drag/end-drag to the handler interfaces of
/// engine/ui/pointer_handlers.h. With fingers on the screen the fingers are the pointers
/// (one each); otherwise the mouse's primary button is. World-space canvases are drawn
/// but not hit. Installs itself in the frame loop when the first canvas is enabled.
class EventSystem : public EngineSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    /// Pixels the pointer must move from its press before a drag begins.
    static float pixelDragThreshold();
    /// 0 or more; anything else is rejected.
    static void SetPixelDragThreshold(float pixels);

    /// Whether a raycast target of an overlay canvas is under the pointer now: any finger
    /// on the screen, or the mouse when there is none. Computed at the call, so it
    /// reflects widgets changed earlier in the frame.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(Vector2 screenPosition);
    /// Every raycast target under the point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    /// The topmost raycast target under the point; invalid when there is none.
    static RaycastResult RaycastTop(Vector2 screenPosition);

    /// The state of a tracked pointer (the mouse, or a finger on the screen), or null.
    static const PointerEventData* GetPointer(int pointerId);

    /// Enabled canvases in the order they were enabled (the registry canvases keep).
    static const std::vector<Ref<Canvas>>& Canvases();

    void AfterInput() override;
    void Reset() override;

private:
    friend class Canvas;
    static EventSystem& Instance();
    static void AddCanvas(Canvas& canvas);
    static void RemoveCanvas(Canvas& canvas);

    struct Pointer;
    void ProcessMouse();
    void ProcessTouches();
    void ProcessPointer(Pointer& pointer, bool pressed, bool released, bool canceled, bool hovers);
    void ReleasePointer(Pointer& pointer, bool canceled);
    void UpdateHover(Pointer& pointer, GameObject* target);

    struct Pointer {
        PointerEventData data;
        bool held = false;
        std::vector<Ref<GameObject>> hovered;  // the entered chain, innermost first
        std::vector<Ref<GameObject>> previousHovered;  // UpdateHover's buffers, kept for their room
        std::vector<Ref<GameObject>> entering;
    };

    float dragThreshold_ = kDefaultDragThreshold;
    std::vector<Ref<Canvas>> canvases_;
    Pointer mouse_;
    bool mouseTracked_ = false;
    std::vector<Pointer> touches_;  // in the order the fingers landed
};

}  // namespace Torvane::Engine
