/*
 * Turns each frame's mouse or touch state into events on widgets. AfterInput decides whether
 * fingers or the mouse are the pointers; ProcessMouse and ProcessTouches work out press and
 * release edges and hand over to ProcessPointer, which hit-tests, then runs the press, release,
 * hover and drag steps in that order. Receivers are found by climbing from the hit object through
 * its parents, and Execute calls them. What a step leaves in a Pointer, such as who took the
 * press, steers later frames.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace Torvane::Engine {

namespace {

// Hit-testing scratch; kept between frames so that a steady pointer pass allocates nothing.
std::vector<CanvasGraphic>& GraphicsScratch() {
    static std::vector<CanvasGraphic> scratch;
    return scratch;
}

// Besides implementing Handler, the component must be able to act: a Behaviour has to be active
// and enabled, anything else only needs an active object.
template <typename Handler>
bool IsLiveHandler(const Component& component) {
    if (!component.As<Handler>()) return false;
    if (const auto* behaviour = component.As<Behaviour>()) return behaviour->isActiveAndEnabled();
    return component.gameObject().activeInHierarchy();
}

/// The first object from `start` up through its parents with a live component implementing
/// Handler, or null.
template <typename Handler>
GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        // The nearest object wins, so a hit on a label inside a button reaches the button, and an
        // inner handler hides an outer one of the same kind.
        for (const auto& c : t->gameObject().components())
            if (IsLiveHandler<Handler>(*c)) return &t->gameObject();
    }
    return nullptr;
}

/// Calls `method` on every live component of `object` implementing Handler. A handler that
/// throws is logged; the others still run and the pointer state stays consistent.
template <typename Handler>
bool Execute(GameObject* object, PointerEventData& data, void (Handler::*method)(PointerEventData&),
             const char* eventName) {
    if (!object) return false;
    // Handles first (a handler may remove its neighbours); a few fit on the stack, so a
    // pointer crossing widgets allocates nothing.
    constexpr std::size_t kInline = 8;
    std::array<Ref<Handler>, kInline> inlineTargets;
    std::vector<Ref<Handler>> moreTargets;
    std::size_t count = 0;
    for (const auto& c : object->components()) {
        if (!IsLiveHandler<Handler>(*c)) continue;
        if (count < kInline) {
            inlineTargets[count] = Ref<Handler>(c->template As<Handler>());
        } else {
            moreTargets.emplace_back(c->template As<Handler>());
        }
        ++count;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // With ten handlers, indices 0 to 7 read the array and 8 and 9 read moreTargets[0] and
        // [1]. The handle is resolved only now, so a handler removed by an earlier one is skipped.
        Handler* handler = i < kInline ? inlineTargets[i].Get() : moreTargets[i - kInline].Get();
        if (!handler) continue;
        try {
            (handler->*method)(data);
        } catch (const std::exception& e) {
            Debug::LogError("EventSystem: {} handler on '{}' threw: {}", eventName, object->name, e.what());
        } catch (...) {
            Debug::LogError("EventSystem: {} handler on '{}' threw", eventName, object->name);
        }
    }
    return count > 0;
}

template <typename Handler>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data, void (Handler::*method)(PointerEventData&),
                             const char* eventName) {
    GameObject* handlerObject = GetEventHandler<Handler>(start);
    if (handlerObject) Execute<Handler>(handlerObject, data, method, eventName);
    return handlerObject;
}

// Gathers graphics in draw order and tests them from last to first. With `top` given it stops at
// the first hit and `all` may be null; otherwise `all` must be set.
void CollectHits(Vector2 point, std::vector<CanvasGraphic>& scratch, std::vector<RaycastResult>* all,
                 RaycastResult* top) {
    // World-space roots come first in the draw order and are never hit: skip them outright.
    const std::vector<Canvas*>& roots = Canvas::CachedRootCanvasesInDrawOrder();
    scratch.clear();
    for (std::size_t i = Canvas::FirstOverlayInDrawOrder(); i < roots.size(); ++i) roots[i]->CollectGraphics(scratch);
    for (std::size_t i = scratch.size(); i-- > 0;) {
        const CanvasGraphic& entry = scratch[i];
        if (!entry.blocksRaycasts || !entry.graphic->raycastTarget) continue;
        if (!entry.graphic->rectTransform().RectangleContainsScreenPoint(point)) continue;
        RaycastResult hit{Ref<GameObject>(&entry.graphic->gameObject()), Ref<Graphic>(entry.graphic),
                          static_cast<int>(i), point};
        if (top) {
            *top = hit;
            return;
        }
        all->push_back(hit);
    }
}

}  // namespace

EventSystem& EventSystem::Instance() {
    static std::shared_ptr<EventSystem> instance = [] {
        auto created = std::make_shared<EventSystem>();
        // The renderer's slot: the UI draws last. Pointer work happens in AfterInput.
        Engine::RegisterSystem(created, SystemOrder::Render);
        return created;
    }();
    return *instance;
}

float EventSystem::pixelDragThreshold() { return Instance().dragThreshold_; }

void EventSystem::SetPixelDragThreshold(float pixels) {
    // NaN would slip past the comparison alone, hence the finite test. Zero is allowed and lets a
    // drag begin at the first movement.
    if (!std::isfinite(pixels) || pixels < 0.0f)
        throw std::invalid_argument(fmt::format("EventSystem::SetPixelDragThreshold: pixels must be 0 or more, got {}", pixels));
    Instance().dragThreshold_ = pixels;
}

bool EventSystem::IsPointerOverUI(Vector2 screenPosition) { return RaycastTop(screenPosition).isValid(); }

bool EventSystem::IsPointerOverUI() {
    const int touches = Input::touchCount();
    if (touches == 0) return IsPointerOverUI(Input::mousePosition());
    for (int i = 0; i < touches; ++i)
        if (IsPointerOverUI(Input::GetTouch(i).position)) return true;
    return false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<RaycastResult> out;
    std::vector<CanvasGraphic> scratch;
    CollectHits(screenPosition, scratch, &out, nullptr);
    return out;
}

RaycastResult EventSystem::RaycastTop(Vector2 screenPosition) {
    RaycastResult top;
    CollectHits(screenPosition, GraphicsScratch(), nullptr, &top);
    return top;
}

// The result points into live state. Entries of touches_ shift or move when fingers come and go,
// so use it at once instead of keeping it across frames.
const PointerEventData* EventSystem::GetPointer(int pointerId) {
    EventSystem& self = Instance();
    if (pointerId == PointerEventData::kMouseId) return self.mouseTracked_ ? &self.mouse_.data : nullptr;
    for (const Pointer& p : self.touches_)
        if (p.data.pointerId == pointerId) return &p.data;
    return nullptr;
}

const std::vector<Ref<Canvas>>& EventSystem::Canvases() { return Instance().canvases_; }

void EventSystem::AddCanvas(Canvas& canvas) {
    auto& list = Instance().canvases_;
    for (const auto& c : list)
        if (c.Get() == &canvas) return;
    list.emplace_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(Instance().canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void EventSystem::Reset() {
    dragThreshold_ = kDefaultDragThreshold;
    canvases_.clear();
    Canvas::MarkHierarchyChanged();
    // Pointers are simply forgotten here: unlike ReleasePointer, this sends no up, end-drag or
    // exit.
    mouse_ = Pointer{};
    mouseTracked_ = false;
    touches_.clear();
}

void EventSystem::AfterInput() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    if (Input::touchCount() > 0) {
        // Fingers own the pointer; a mouse press in flight is abandoned, not clicked.
        if (mouseTracked_) {
            // Cancelling still sends pointer-up, end-drag and exit, so a widget is not left
            // pressed or hovered; only the click is withheld.
            ReleasePointer(mouse_, true);
            mouse_ = Pointer{};
            mouseTracked_ = false;
        }
        ProcessTouches();
    } else {
        // ProcessTouches already removes fingers that end, so what remains here disappeared
        // together with the last touch, without an end phase.
        for (Pointer& finger : touches_) ReleasePointer(finger, true);
        touches_.clear();
        ProcessMouse();
    }
}

void EventSystem::ProcessMouse() {
    const Vector2 position = Input::mousePosition();
    const bool held = Input::GetMouseButton(0);
    const bool fresh = !mouseTracked_;
    if (!mouseTracked_) {
        // Starting from the current position makes the first delta zero instead of a jump. held
        // starts false, so a button already down at this point counts as a press.
        mouse_ = Pointer{};
        mouse_.data.pointerId = PointerEventData::kMouseId;
        mouse_.data.position = position;
        mouseTracked_ = true;
    }
    PointerEventData& data = mouse_.data;
    data.delta = position - data.position;
    data.position = position;
    // Edges from the level, so a press missed while fingers owned the pointer cannot stick.
    const bool pressed = held && !mouse_.held;
    const bool released = !held && mouse_.held;
    mouse_.held = held;
    // A still, unpressed pointer that hovers nothing has nothing to send: skip the hit test,
    // which would walk every overlay's widgets. What appears under it is entered once it moves.
    const bool idle = !fresh && !held && !released && data.delta == Vector2::zero() && mouse_.hovered.empty() &&
                      !data.pointerPress && !data.pointerDrag && !data.dragging;
    // A fresh pointer is not idle, so a mouse already resting on a widget gets its enter without
    // having to move.
    if (idle) return;
    ProcessPointer(mouse_, pressed, released, false, true);
}

void EventSystem::ProcessTouches() {
    const int count = Input::touchCount();
    // Fingers that vanished without an end (a new input source, say) are let go first.
    for (std::size_t p = 0; p < touches_.size();) {
        bool present = false;
        for (int i = 0; i < count && !present; ++i) present = Input::GetTouch(i).fingerId == touches_[p].data.pointerId;
        if (present) {
            ++p;
            continue;
        }
        ReleasePointer(touches_[p], true);
        touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(p));
    }
    // All fingers are added before the loop below sends events. This lets that loop dereference
    // its lookup unchecked, and keeps the vector from growing while ProcessPointer holds a
    // reference into it.
    for (int i = 0; i < count; ++i) {
        const Touch touch = Input::GetTouch(i);
        auto found = std::find_if(touches_.begin(), touches_.end(),
                                  [&](const Pointer& p) { return p.data.pointerId == touch.fingerId; });
        if (found == touches_.end()) {
            Pointer fresh;
            fresh.data.pointerId = touch.fingerId;
            fresh.data.position = touch.position;
            touches_.push_back(std::move(fresh));
        }
    }
    for (int i = 0; i < count; ++i) {
        const Touch touch = Input::GetTouch(i);
        auto found = std::find_if(touches_.begin(), touches_.end(),
                                  [&](const Pointer& p) { return p.data.pointerId == touch.fingerId; });
        Pointer& pointer = *found;
        const bool ended = touch.phase == TouchPhase::Ended;
        const bool canceled = touch.phase == TouchPhase::Canceled;
        // The press comes from held, not from a touch phase, so a finger first seen in mid-move
        // still presses. One first seen as ended or cancelled does not.
        const bool pressed = !pointer.held && !ended && !canceled;
        pointer.data.delta = pressed ? Vector2::zero() : touch.position - pointer.data.position;
        pointer.data.position = touch.position;
        pointer.held = !(ended || canceled);
        ProcessPointer(pointer, pressed, ended || canceled, canceled, false);
    }
    // Finished fingers go only after the loop, so GetPointer still finds them while their last
    // events run.
    std::erase_if(touches_, [](const Pointer& p) { return !p.held; });
}

void EventSystem::ProcessPointer(Pointer& pointer, bool pressed, bool released, bool canceled, bool hovers) {
    PointerEventData& data = pointer.data;
    // Stored before anything else, because ReleasePointer reads the object under the pointer from
    // this field.
    data.pointerCurrentRaycast = RaycastTop(data.position);
    GameObject* current = data.pointerCurrentRaycast.gameObject.Get();

    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::zero();
        data.dragging = false;
        // Set before the down handlers run, so one of them can clear it and have the drag start at
        // the first movement.
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Hover is updated first so that enter precedes down, which matters for a finger: it lands
        // and presses in one frame.
        UpdateHover(pointer, current);
        GameObject* pressedObject =
            ExecuteHierarchy<IPointerDownHandler>(current, data, &IPointerDownHandler::OnPointerDown, "pointer-down");
        // With no down handler the nearest click handler owns the press, so click-only widgets
        // work. A down handler inside a clickable parent takes the press instead, and the parent
        // then gets no click.
        if (!pressedObject) pressedObject = GetEventHandler<IPointerClickHandler>(current);
        data.pointerPress = Ref<GameObject>(pressedObject);
        data.rawPointerPress = Ref<GameObject>(current);
        // Looked up separately from the press, so a button can take the press while a scrolling
        // parent takes the drag.
        data.pointerDrag = Ref<GameObject>(GetEventHandler<IDragHandler>(current));
    }

    if (released) {
        ReleasePointer(pointer, canceled);
        // A lifted finger is nowhere, so its hover ends. The mouse is still on screen and
        // continues; the drag step below then stops, as the release cleared pointerDrag.
        if (!hovers) {
            UpdateHover(pointer, nullptr);
            return;
        }
    }

    UpdateHover(pointer, current);

    // Drag: only while pressed, and only when the pointer moved this frame.
    GameObject* dragObject = data.pointerDrag.Get();
    if (!dragObject || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        // Squared lengths avoid a square root. At a threshold of 10, a move of (6, 8) gives 36 +
        // 64 = 100 and starts the drag, while (6, 7) gives 85 and does not.
        const bool passed = !data.useDragThreshold ||
                            (data.pressPosition - data.position).sqrMagnitude() >= dragThreshold_ * dragThreshold_;
        if (!passed) return;
        Execute<IBeginDragHandler>(dragObject, data, &IBeginDragHandler::OnBeginDrag, "begin-drag");
        // Turns true only after begin-drag has been sent. Control then falls through, so the same
        // frame also sends the first drag event.
        data.dragging = true;
    }
    // A drag taken by another object ends the press: no click at the release.
    GameObject* pressObject = data.pointerPress.Get();
    // When one object takes both press and drag this is skipped, the press stands and a click may
    // follow the drag.
    if (pressObject && pressObject != dragObject) {
        Execute<IPointerUpHandler>(pressObject, data, &IPointerUpHandler::OnPointerUp, "pointer-up");
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    // Read again because the handlers just called may have destroyed the object.
    if (GameObject* stillThere = data.pointerDrag.Get())
        Execute<IDragHandler>(stillThere, data, &IDragHandler::OnDrag, "drag");
}

// Sends up, click, end-drag and, if cancelled, exit, in that order. The press fields are cleared
// only after up and click, so those handlers still see them. A pointer with no press or drag sends
// none of the first three.
void EventSystem::ReleasePointer(Pointer& pointer, bool canceled) {
    PointerEventData& data = pointer.data;
    GameObject* current = data.pointerCurrentRaycast.gameObject.Get();
    if (GameObject* pressObject = data.pointerPress.Get()) {
        Execute<IPointerUpHandler>(pressObject, data, &IPointerUpHandler::OnPointerUp, "pointer-up");
        // Click only when released over the handler that took the press.
        GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(current);
        // The last null check counts: if the up handler destroyed the pressed object and nothing
        // clickable is under the pointer, both sides are null and compare equal.
        if (!canceled && data.eligibleForClick && data.pointerPress.Get() == clickHandler && clickHandler)
            Execute<IPointerClickHandler>(clickHandler, data, &IPointerClickHandler::OnPointerClick, "click");
    }
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    if (data.dragging) {
        if (GameObject* dragObject = data.pointerDrag.Get())
            Execute<IEndDragHandler>(dragObject, data, &IEndDragHandler::OnEndDrag, "end-drag");
    }
    data.dragging = false;
    data.pointerDrag.Reset();
    pointer.held = false;
    if (canceled) UpdateHover(pointer, nullptr);
}

// Compares the old and new chains of ancestors. Moving from button A to its sibling B under one
// panel turns [A, panel, canvas] into [B, panel, canvas]: A gets exit, B gets enter, and the panel
// and canvas hear nothing.
void EventSystem::UpdateHover(Pointer& pointer, GameObject* target) {
    PointerEventData& data = pointer.data;
    if (target && data.pointerEnter.Get() == target) return;
    if (!target && pointer.hovered.empty()) {
        data.pointerEnter.Reset();
        return;
    }
    // Leave what is not on the new chain, innermost first; then enter the new chain's
    // objects that were not entered yet, innermost first. The chains swap between two buffers kept by the pointer, so moving over widgets
    // allocates nothing once they are long enough.
    std::vector<Ref<GameObject>>& previous = pointer.previousHovered;
    previous.swap(pointer.hovered);
    pointer.hovered.clear();
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent())
        pointer.hovered.emplace_back(&t->gameObject());
    // Updated before the exit handlers run, so they already see the new target in the event data.
    data.pointerEnter = Ref<GameObject>(target);
    auto contains = [](const std::vector<Ref<GameObject>>& list, const GameObject* object) {
        return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.Get() == object; });
    };
    for (const Ref<GameObject>& old : previous) {
        GameObject* object = old.Get();
        if (object && !contains(pointer.hovered, object))
            Execute<IPointerExitHandler>(object, data, &IPointerExitHandler::OnPointerExit, "pointer-exit");
    }
    // A copy: an enter handler may move the pointer's objects around.
    std::vector<Ref<GameObject>>& entered = pointer.entering;
    entered.assign(pointer.hovered.begin(), pointer.hovered.end());
    for (const Ref<GameObject>& now : entered) {
        GameObject* object = now.Get();
        if (object && !contains(previous, object))
            Execute<IPointerEnterHandler>(object, data, &IPointerEnterHandler::OnPointerEnter, "pointer-enter");
    }
}

}  // namespace Torvane::Engine
