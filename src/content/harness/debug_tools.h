#pragma once

namespace Torvane::Content {

struct BattleSandboxScene;

/// The developer's tools of a battle, built only when the game runs with them on
/// (`torvane --debug-tools`): the debug panel (F4: spawn any unit for either side, gold,
/// mana, kill all, speed), the camera-speed panel (F5) and the keyboard pan it tunes (arrows
/// or A and D). The F3 frame panel of the front end is there either way.
class DebugTools {
public:
    static constexpr int kSortingOrder = 900;  // over the battle interface and the end screen

    static void SetEnabled(bool enabled);
    static bool Enabled();
    /// Adds the tools to a built battlefield (nothing when they are off).
    static void AddTo(BattleSandboxScene& scene);
};

}  // namespace Torvane::Content
