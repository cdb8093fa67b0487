#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "frontend/sdl_window.h"

union SDL_Event;

namespace Torvane::Engine {
class AudioDevice;
}

namespace Torvane::Frontend {

class RenderSystem;
class SdlInputSource;

struct WindowedOptions {
    WindowSettings window;
    long frames = -1;                    // quit after this many frames (-1: run until closed)
    std::filesystem::path screenshot;    // written after the last frame, then quit
    bool overlay = false;                // the F3 panel shown from the start
    bool sound = true;
    /// Seconds per frame when stepping by a fixed step instead of the wall clock (0: wall
    /// clock). A fixed step makes a seed's frame N the same moment in every run.
    float fixedDt = 0.0f;
    std::function<bool()> stopRequested;  // polled every frame; true quits
};

/// The game in a window: SDL events into the engine's Input and Application, the engine's
/// frame on the wall clock (or a fixed step), drawing in the render step, sound through OpenAL.
class WindowedGame {
public:
    /// Opens window, renderer, input and sound, and hands them to the engine; throws
    /// std::runtime_error when the window or its context cannot be made.
    explicit WindowedGame(const WindowedOptions& options);
    /// Takes everything back from the engine (silent device, no input, no render system).
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    /// Frames until the window closes, the application quits or the frame count is reached;
    /// 0, or 1 when the screenshot could not be written.
    int Run();

    /// Handles pending events and runs one engine frame of `dt` seconds, then shows it.
    /// `finish` waits for the GPU before returning (for timing). False once quitting.
    bool Frame(float dt, bool finish = false);

    RenderSystem& renderer() { return *render_; }
    SdlWindow& window() { return *window_; }

private:
    void PumpEvents();
    void HandleWindowEvent(const SDL_Event& event);
    void UpdateSize();

    WindowedOptions options_;
    std::unique_ptr<SdlWindow> window_;
    std::shared_ptr<RenderSystem> render_;
    std::shared_ptr<SdlInputSource> input_;
    std::shared_ptr<Engine::AudioDevice> audio_;
    bool paused_ = false;
    int drawableWidth_ = 0, drawableHeight_ = 0;
};

}  // namespace Torvane::Frontend
