/*
 * Plays a queue of input frames into snapshots. The gesture calls turn their arguments into lists
 * of ops and append them, and the device is unaffected until a poll takes the front list, applies
 * its ops in order to the held keys, pointer and fingers, and copies that state out. The state
 * outlives the frame, so a key stays held until a later op releases it. Bad buttons and frame
 * counts throw while queueing; finger ops that don't fit the current state are logged and dropped
 * at the poll.
 */
#include "engine/input/scripted_input_source.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/debug.h"

namespace Torvane::Engine {

namespace {
// Adds the button to Mouse0, so button 2 gives Mouse0 + 2; the mouse codes must stay consecutive
// in KeyCode.
KeyCode MouseKey(int button, const char* where) {
    if (button < 0 || button > 2)
        throw std::invalid_argument(std::string(where) + ": button " + std::to_string(button) +
                                    " is not 0, 1 or 2");
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

void CheckFrames(int frames, const char* where) {
    if (frames < 1)
        throw std::invalid_argument(std::string(where) + ": frames must be at least 1, got " + std::to_string(frames));
}
}  // namespace

InputOp InputOp::MouseDown(int button) { return KeyDown(MouseKey(button, "InputOp::MouseDown")); }
InputOp InputOp::MouseUp(int button) { return KeyUp(MouseKey(button, "InputOp::MouseUp")); }

void ScriptedInputSource::Frame(std::initializer_list<InputOp> ops) { frames_.emplace_back(ops); }

void ScriptedInputSource::Wait(int frames) {
    if (frames < 0) throw std::invalid_argument("ScriptedInputSource::Wait: frames is negative");
    // An empty list still takes up one poll, which is how time passes without a change. Zero
    // frames queue nothing.
    for (int i = 0; i < frames; ++i) frames_.emplace_back();
}

void ScriptedInputSource::MouseDown(int button, Vector2 position) {
    // Both ops are applied before the snapshot is filled, so the press is first seen at the new
    // position.
    Frame({InputOp::MouseMove(position), InputOp::MouseDown(button)});
}
void ScriptedInputSource::MouseUp(int button) { Frame({InputOp::MouseUp(button)}); }
void ScriptedInputSource::MoveMouse(Vector2 position) { Frame({InputOp::MouseMove(position)}); }

void ScriptedInputSource::Tap(Vector2 position, int button) {
    MouseDown(button, position);
    MouseUp(button);
}

void ScriptedInputSource::Drag(Vector2 from, Vector2 to, int frames, int button) {
    // Checked before the press is queued, so a rejected drag can't leave the button held.
    CheckFrames(frames, "ScriptedInputSource::Drag");
    MouseDown(button, from);
    // Starts at 1 because the press already covers `from`. From x 0 to 8 in 4 frames this moves to
    // 2, 4, 6 and 8, and the whole drag queues 6 frames.
    for (int i = 1; i <= frames; ++i)
        MoveMouse(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    MouseUp(button);
}

void ScriptedInputSource::KeyDown(KeyCode key) { Frame({InputOp::KeyDown(key)}); }
void ScriptedInputSource::KeyUp(KeyCode key) { Frame({InputOp::KeyUp(key)}); }
void ScriptedInputSource::KeyPress(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

void ScriptedInputSource::TouchBegin(int id, Vector2 p) { Frame({InputOp::TouchBegin(id, p)}); }
void ScriptedInputSource::TouchMove(int id, Vector2 p) { Frame({InputOp::TouchMove(id, p)}); }
void ScriptedInputSource::TouchEnd(int id) { Frame({InputOp::TouchEnd(id)}); }
void ScriptedInputSource::TouchCancel(int id) { Frame({InputOp::TouchCancel(id)}); }

void ScriptedInputSource::TouchTap(int id, Vector2 p) {
    TouchBegin(id, p);
    TouchEnd(id);
}

void ScriptedInputSource::TouchDrag(int id, Vector2 from, Vector2 to, int frames) {
    CheckFrames(frames, "ScriptedInputSource::TouchDrag");
    TouchBegin(id, from);
    for (int i = 1; i <= frames; ++i)
        TouchMove(id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    TouchEnd(id);
}

// Skips fingers already lifted or cancelled, though they stay in the list until the next poll. The
// pointer holds only until fingers_ next grows or shrinks.
ScriptedInputSource::Finger* ScriptedInputSource::FindFinger(int id) {
    for (Finger& f : fingers_)
        if (f.id == id && !f.lifted && !f.canceled) return &f;
    return nullptr;
}

void ScriptedInputSource::Apply(const InputOp& op) {
    switch (op.kind) {
        case InputOp::Kind::KeyDown: keys_.set(static_cast<std::size_t>(op.key)); break;
        case InputOp::Kind::KeyUp: keys_.reset(static_cast<std::size_t>(op.key)); break;
        case InputOp::Kind::MouseMove: mouse_ = op.position; break;
        case InputOp::Kind::TouchBegin:
            if (FindFinger(op.fingerId)) {
                Debug::LogError("ScriptedInputSource: finger {} began while already down; ignored", op.fingerId);
                return;
            }
            // Fingers that ended earlier in this same frame still count here, as they are erased
            // at the start of the next poll.
            if (static_cast<int>(fingers_.size()) >= Input::kMaxTouches) {
                Debug::LogError("ScriptedInputSource: finger {} exceeds {} touches; ignored", op.fingerId,
                                Input::kMaxTouches);
                return;
            }
            fingers_.push_back({op.fingerId, op.position, false, false});
            break;
        case InputOp::Kind::TouchMove:
        case InputOp::Kind::TouchEnd:
        case InputOp::Kind::TouchCancel: {
            Finger* f = FindFinger(op.fingerId);
            if (!f) {
                Debug::LogError("ScriptedInputSource: finger {} is not down; move/end ignored", op.fingerId);
                return;
            }
            if (op.kind == InputOp::Kind::TouchMove) f->position = op.position;
            // The finger is marked rather than erased, so this poll still reports its end.
            if (op.kind == InputOp::Kind::TouchEnd) f->lifted = true;
            if (op.kind == InputOp::Kind::TouchCancel) f->canceled = true;
            break;
        }
    }
}

void ScriptedInputSource::Poll(InputSnapshot& out) {
    // Fingers reported as lifted last poll are gone now.
    std::erase_if(fingers_, [](const Finger& f) { return f.lifted || f.canceled; });
    if (!frames_.empty()) {
        for (const InputOp& op : frames_.front()) Apply(op);
        // Popped after the loop, which reads the ops in place.
        frames_.pop_front();
    }
    out.keys = keys_;
    out.mousePosition = mouse_;
    for (const Finger& f : fingers_) out.AddTouch({f.id, f.position, f.lifted, f.canceled});
    // A scripted finger 0 that is down takes precedence over the mouse.
    if (mouseAsTouch_ && !FindFinger(0)) {
        bool held = keys_.test(static_cast<std::size_t>(KeyCode::Mouse0));
        if (held) out.AddTouch({0, mouse_, false, false});
    }
}

}  // namespace Torvane::Engine
