#pragma once

namespace Torvane::Engine {

/// Values for Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

/// The output surface in pixels (1280x720 until the front end says otherwise) and the
/// device's sleep policy.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    /// Both must be positive.
    static void SetResolution(int width, int height);
    static int sleepTimeout();
    /// Seconds (0 or more), SleepTimeout::NeverSleep or SleepTimeout::SystemSetting.
    static void SetSleepTimeout(int value);

private:
    friend class Engine;
    static void Reset();
};

}  // namespace Torvane::Engine
