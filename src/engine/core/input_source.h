#pragma once

#include <array>
#include <bitset>

#include "engine/core/input.h"
#include "engine/math/vector2.h"

namespace Torvane::Engine {

/// One finger as the device sees it at poll time.
struct RawTouch {
    int fingerId = 0;
    Vector2 position;
    bool lifted = false;    // left the screen since the last poll (reported once)
    bool canceled = false;  // taken away by the system since the last poll (reported once)
};

/// What a device holds at one poll: the keys and buttons down now, the pointer, and the
/// fingers on the screen. Input derives down/up edges and touch phases from successive
/// snapshots; a finger missing from the next snapshot counts as lifted.
struct InputSnapshot {
    std::bitset<kKeyCount> keys;
    Vector2 mousePosition;
    std::array<RawTouch, Input::kMaxTouches> touches{};
    int touchCount = 0;

    void SetKey(KeyCode key, bool held) { keys.set(static_cast<std::size_t>(key), held); }
    /// Fingers beyond kMaxTouches are dropped.
    void AddTouch(const RawTouch& touch) {
        if (touchCount < Input::kMaxTouches) touches[static_cast<std::size_t>(touchCount++)] = touch;
    }
};

/// A device behind Input: SDL in the game, a scripted source in tests and autoplay.
/// A press and release between two polls must be reported as held for one poll, so that
/// no tap is lost.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Fills `out` (handed over cleared) with the device state now.
    virtual void Poll(InputSnapshot& out) = 0;
};

}  // namespace Torvane::Engine
