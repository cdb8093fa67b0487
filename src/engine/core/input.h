#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/vector2.h"

namespace Torvane::Engine {

class InputSource;

/// Keys and mouse buttons. Escape is also the platform back key.
enum class KeyCode : std::uint8_t {
    None,
    Backspace, Tab, Return, Escape, Space, Delete,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Mouse0, Mouse1, Mouse2,
    Count,
};

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

/// Pointer, touch and key state for the current frame, taken once per frame (step 2)
/// from the input source. "Down" and "Up" hold for exactly the frame of the change.
class Input {
public:
    static constexpr int kMaxTouches = 10;

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Buttons 0 (left), 1 (right), 2 (middle); others are rejected.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Pixels, origin bottom-left.
    static Vector2 mousePosition();
    static int touchCount();
    /// 0 <= index < touchCount(); others are rejected.
    static Touch GetTouch(int index);

    /// The device to read from each frame; null reads nothing (no keys, no touches).
    static void SetSource(std::shared_ptr<InputSource> source);
    static InputSource* source();

    /// Whether the back key (Escape) quits the application; battle states turn it off.
    static bool backButtonLeavesApp();
    static void SetBackButtonLeavesApp(bool leaves);

private:
    friend class Engine;
    static void Update();
    static void Reset();
};

}  // namespace Torvane::Engine
