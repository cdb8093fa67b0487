#pragma once

#include <string>

struct SDL_Window;

namespace Torvane::Frontend {

struct WindowSettings {
    int width = 1280;   // landscape, like a phone held sideways
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Torvane";
};

/// The game's window with its OpenGL 3.3 core context (current on this thread while the
/// window lives). Owns SDL's video subsystem: one window per process.
class SdlWindow {
public:
    /// Whether a display server is there to open a window on; when not, `why` says what
    /// is missing. Opens nothing.
    static bool DisplayAvailable(std::string& why);

    /// Opens the window and its context; throws std::runtime_error with SDL's message when
    /// either cannot be made.
    explicit SdlWindow(const WindowSettings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Size of the window in screen coordinates (what mouse and touch events use).
    void Size(int& width, int& height) const;
    /// Size of the drawable in pixels (can exceed the window size on high-density screens).
    void DrawableSize(int& width, int& height) const;
    void Swap();
    SDL_Window* handle() const { return window_; }
    /// Whether vsync took effect (some drivers refuse it).
    bool vsync() const { return vsync_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool vsync_ = false;
};

}  // namespace Torvane::Frontend
