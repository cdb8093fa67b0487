/*
 * Holds the screen size and sleep timeout in one shared state, which the setters validate before
 * writing and Reset returns to its defaults.
 */
#include "engine/core/screen.h"

#include <stdexcept>

#include <fmt/format.h>

namespace Torvane::Engine {

namespace {
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    int sleepTimeout = SleepTimeout::SystemSetting;
};

ScreenState& Sc() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() { return Sc().width; }
int Screen::height() { return Sc().height; }

// Both sides are checked before either is stored, so 0x720 throws and leaves the old size in
// place.
void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument(fmt::format("Screen::SetResolution: {}x{} is not a positive size", width, height));
    Sc().width = width;
    Sc().height = height;
}

int Screen::sleepTimeout() { return Sc().sleepTimeout; }

void Screen::SetSleepTimeout(int value) {
    // SystemSetting is the lowest value accepted; anything below it throws and the previous
    // timeout stays.
    if (value < SleepTimeout::SystemSetting)
        throw std::invalid_argument(fmt::format("Screen::SetSleepTimeout: value {} is not seconds, NeverSleep or "
                                                "SystemSetting",
                                                value));
    Sc().sleepTimeout = value;
}

void Screen::Reset() { Sc() = ScreenState{}; }

}  // namespace Torvane::Engine
