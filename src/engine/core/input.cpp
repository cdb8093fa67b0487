/*
 * Turns device snapshots into key edges and touch phases, all kept in one static state that the
 * query methods read. Update polls the source into a snapshot, compares it with the keys and
 * fingers remembered from the previous call, and then overwrites that memory. The queries only
 * read the stored result, so answers stay the same until the next Update or Reset.
 */
#include "engine/core/input.h"

#include <stdexcept>
#include <string>

#include "engine/core/input_source.h"

namespace Torvane::Engine {

namespace {
struct Finger {
    int id;
    Vector2 position;
};

struct InputState {
    std::shared_ptr<InputSource> source;
    bool backButtonLeavesApp = false;
    InputSnapshot snapshot;
    std::bitset<kKeyCount> held;
    std::bitset<kKeyCount> down;
    std::bitset<kKeyCount> up;
    Vector2 mousePosition;
    // Twice kMaxTouches is enough when the source fills the snapshot through AddTouch: one update
    // stores at most 10 snapshot touches plus 10 remembered fingers that are missing from it.
    std::array<Touch, 2 * Input::kMaxTouches> touches{};  // current ones plus those lifted unreported
    int touchCount = 0;
    std::array<Finger, Input::kMaxTouches> fingers{};  // on the screen after this frame
    int fingerCount = 0;
};

InputState& I() {
    static InputState state;
    return state;
}

// Guards the bitset index. KeyCode::None passes as index 0; KeyCode::Count is the first value
// refused.
std::size_t KeyIndex(KeyCode key) {
    auto i = static_cast<int>(key);
    if (i < 0 || i >= kKeyCount) throw std::invalid_argument("Input: key code " + std::to_string(i) + " is unknown");
    return static_cast<std::size_t>(i);
}

// Relies on Mouse0, Mouse1 and Mouse2 being adjacent in KeyCode: button 2 becomes Mouse0 + 2,
// which is Mouse2. `where` puts the public method's name into the error.
KeyCode MouseKey(int button, const char* where) {
    if (button < 0 || button > 2)
        throw std::invalid_argument(std::string(where) + ": button " + std::to_string(button) +
                                    " is not 0, 1 or 2");
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
}  // namespace

bool Input::GetKey(KeyCode key) { return I().held.test(KeyIndex(key)); }
bool Input::GetKeyDown(KeyCode key) { return I().down.test(KeyIndex(key)); }
bool Input::GetKeyUp(KeyCode key) { return I().up.test(KeyIndex(key)); }
bool Input::GetMouseButton(int b) { return GetKey(MouseKey(b, "Input::GetMouseButton")); }
bool Input::GetMouseButtonDown(int b) { return GetKeyDown(MouseKey(b, "Input::GetMouseButtonDown")); }
bool Input::GetMouseButtonUp(int b) { return GetKeyUp(MouseKey(b, "Input::GetMouseButtonUp")); }
Vector2 Input::mousePosition() { return I().mousePosition; }
int Input::touchCount() { return I().touchCount; }

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= I().touchCount)
        throw std::invalid_argument("Input::GetTouch: index " + std::to_string(index) + " is outside 0.." +
                                    std::to_string(I().touchCount - 1));
    return I().touches[static_cast<std::size_t>(index)];
}

// Held keys are kept across a change of source, so a key the new source does not report gives an
// "up" edge on the next Update.
void Input::SetSource(std::shared_ptr<InputSource> source) { I().source = std::move(source); }
InputSource* Input::source() { return I().source.get(); }

bool Input::backButtonLeavesApp() { return I().backButtonLeavesApp; }
void Input::SetBackButtonLeavesApp(bool leaves) { I().backButtonLeavesApp = leaves; }

void Input::Update() {
    InputState& s = I();
    InputSnapshot& snap = s.snapshot;
    // The snapshot is reused from frame to frame. Old entries stay in its touch array, but
    // resetting the count puts them out of reach.
    snap.keys.reset();
    snap.touchCount = 0;
    if (s.source) {
        // The source starts from the last pointer position, so one that never writes it leaves the
        // pointer where it was.
        snap.mousePosition = s.mousePosition;
        s.source->Poll(snap);
    } else {
        snap.mousePosition = s.mousePosition;
    }

    // Both edges compare against the previous frame, so `held` may only be replaced after them.
    // With A and B held before and B and C now, `down` is C and `up` is A.
    s.down = snap.keys & ~s.held;
    s.up = s.held & ~snap.keys;
    s.held = snap.keys;
    s.mousePosition = snap.mousePosition;

    // Copied because the loop below rebuilds s.fingers while still matching against the old list.
    std::array<Finger, Input::kMaxTouches> before = s.fingers;
    const int beforeCount = s.fingerCount;
    // Marks old fingers already matched. Each can be matched once, so a second touch with the same
    // id in one snapshot counts as Began.
    std::array<bool, Input::kMaxTouches> seen{};
    s.touchCount = 0;
    s.fingerCount = 0;
    for (int i = 0; i < snap.touchCount; ++i) {
        const RawTouch& raw = snap.touches[static_cast<std::size_t>(i)];
        int previous = -1;
        for (int j = 0; j < beforeCount; ++j)
            if (before[static_cast<std::size_t>(j)].id == raw.fingerId && !seen[static_cast<std::size_t>(j)]) {
                previous = j;
                break;
            }
        Touch t;
        t.fingerId = raw.fingerId;
        t.position = raw.position;
        if (previous < 0) {
            t.phase = TouchPhase::Began;
        } else {
            seen[static_cast<std::size_t>(previous)] = true;
            t.deltaPosition = raw.position - before[static_cast<std::size_t>(previous)].position;
            // A cancel takes precedence when the finger is also flagged as lifted.
            if (raw.canceled)
                t.phase = TouchPhase::Canceled;
            else if (raw.lifted)
                t.phase = TouchPhase::Ended;
            else
                t.phase = t.deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // A finger that begins and leaves within one poll still shows Began first; it ends
        // next frame, when it is missing from the snapshot.
        bool staysDown = previous < 0 || (!raw.lifted && !raw.canceled);
        // Ended and canceled fingers are not remembered, so the same id starts again with Began if
        // it returns.
        if (staysDown && s.fingerCount < Input::kMaxTouches)
            s.fingers[static_cast<std::size_t>(s.fingerCount++)] = {raw.fingerId, raw.position};
        s.touches[static_cast<std::size_t>(s.touchCount++)] = t;
    }
    // Remembered fingers that the snapshot no longer holds end here at their last known position.
    // Without a source that is every remembered finger. They are not stored again, so Ended is
    // reported for one frame.
    for (int j = 0; j < beforeCount; ++j) {
        if (seen[static_cast<std::size_t>(j)]) continue;
        Touch t;
        t.fingerId = before[static_cast<std::size_t>(j)].id;
        t.position = before[static_cast<std::size_t>(j)].position;
        t.phase = TouchPhase::Ended;
        s.touches[static_cast<std::size_t>(s.touchCount++)] = t;
    }
}

// Also drops the source and the back-button setting, so SetSource must be called again before any
// input is read.
void Input::Reset() { I() = InputState{}; }

}  // namespace Torvane::Engine
