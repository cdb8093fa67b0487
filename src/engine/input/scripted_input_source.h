#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/input_source.h"
#include "engine/math/vector2.h"

namespace Torvane::Engine {

/// One change to the scripted device, applied at a poll.
struct InputOp {
    enum class Kind { KeyDown, KeyUp, MouseMove, TouchBegin, TouchMove, TouchEnd, TouchCancel };
    Kind kind;
    KeyCode key = KeyCode::None;
    int fingerId = 0;
    Vector2 position;

    static InputOp KeyDown(KeyCode k) { return {Kind::KeyDown, k, 0, {}}; }
    static InputOp KeyUp(KeyCode k) { return {Kind::KeyUp, k, 0, {}}; }
    static InputOp MouseDown(int button);
    static InputOp MouseUp(int button);
    static InputOp MouseMove(Vector2 p) { return {Kind::MouseMove, KeyCode::None, 0, p}; }
    static InputOp TouchBegin(int id, Vector2 p) { return {Kind::TouchBegin, KeyCode::None, id, p}; }
    static InputOp TouchMove(int id, Vector2 p) { return {Kind::TouchMove, KeyCode::None, id, p}; }
    static InputOp TouchEnd(int id) { return {Kind::TouchEnd, KeyCode::None, id, {}}; }
    static InputOp TouchCancel(int id) { return {Kind::TouchCancel, KeyCode::None, id, {}}; }
};

/// A device driven by a script, for tests and the autoplayer. Each call appends frames
/// after those already queued (appending is allowed at any time); each poll plays one
/// queued frame, and with nothing queued the device holds its state. It reports held keys
/// and fingers as a real device would, so Input shows the same down/held/up states and
/// touch phases.
class ScriptedInputSource : public InputSource {
public:
    void Poll(InputSnapshot& out) override;

    /// One frame holding several changes at once (two fingers landing together, ...).
    void Frame(std::initializer_list<InputOp> ops);
    /// `frames` polls with no change.
    void Wait(int frames);

    /// Moves the pointer to `position` and presses the button, in one frame.
    void MouseDown(int button, Vector2 position);
    void MouseUp(int button);
    void MoveMouse(Vector2 position);
    /// Down at `position` for one frame, up the next.
    void Tap(Vector2 position, int button = 0);
    /// Down at `from`; then `frames` frames moving in equal steps to `to`; then up.
    void Drag(Vector2 from, Vector2 to, int frames, int button = 0);

    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    /// Down one frame, up the next.
    void KeyPress(KeyCode key);

    void TouchBegin(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchEnd(int fingerId);
    void TouchCancel(int fingerId);
    /// Began one frame, ended the next.
    void TouchTap(int fingerId, Vector2 position);
    /// Began at `from`; `frames` frames moving to `to`; then ended.
    void TouchDrag(int fingerId, Vector2 from, Vector2 to, int frames);

    /// Also report mouse button 0, while held, as finger 0 (as the desktop front end does).
    void SetMouseAsTouch(bool enabled) { mouseAsTouch_ = enabled; }

    /// Frames still queued.
    std::size_t pendingFrames() const { return frames_.size(); }
    bool idle() const { return frames_.empty(); }
    /// Drops the queue; the device keeps its current state.
    void ClearQueue() { frames_.clear(); }

private:
    struct Finger {
        int id;
        Vector2 position;
        bool lifted;
        bool canceled;
    };
    void Apply(const InputOp& op);
    Finger* FindFinger(int id);

    std::deque<std::vector<InputOp>> frames_;
    std::bitset<kKeyCount> keys_;
    Vector2 mouse_;
    std::vector<Finger> fingers_;
    bool mouseAsTouch_ = false;
};

}  // namespace Torvane::Engine
