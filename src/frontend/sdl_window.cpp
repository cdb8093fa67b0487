/*
 * Owns an SDL window and its OpenGL 3.3 core context from start-up to teardown. The constructor
 * sets hints, starts the subsystems, sets context attributes, then creates the window and the
 * context. If one of the last two fails, it undoes the earlier steps itself before throwing,
 * because the destructor does not run for a half-built object.
 */
#include "frontend/sdl_window.h"

#include <cstdlib>
#include <stdexcept>

#include <SDL.h>

#include "engine/core/debug.h"

namespace Torvane::Frontend {

namespace {
// A variable that is set but empty counts as not set.
bool HasEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace

// Looks at the environment alone and opens nothing, so the constructor can still fail after a
// true. The reason is written just when the answer is false.
bool SdlWindow::DisplayAvailable(std::string& why) {
    // An explicit SDL video driver (offscreen, kmsdrm, ...) is the user's call.
    if (HasEnv("SDL_VIDEODRIVER") || HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY")) return true;
    why = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return false;
}

SdlWindow::SdlWindow(const WindowSettings& settings) {
    if (settings.width <= 0 || settings.height <= 0)
        throw std::invalid_argument("SdlWindow: window size must be positive");
    // A mouse is a mouse and a finger a finger; the input source makes touch 0 from the mouse itself.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    // These must be set before SDL_CreateWindow, since they take part in choosing the window's
    // pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (!window_) {
        // Copied first, because the cleanup calls can replace SDL's error text.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("SDL window: " + error);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("OpenGL 3.3 core context: " + error);
    }
    // Needs the current context that SDL_GL_CreateContext has just set. The flag is true when
    // vsync was both asked for and accepted.
    vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    if (settings.vsync && !vsync_) Engine::Debug::Log("window: the driver refused vsync ({})", SDL_GetError());
}

SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    // Subsystems are reference counted, so this gives back just the constructor's own share.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last subsystem gone: SDL's own helpers (its D-Bus connection) go too.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

void SdlWindow::Size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

// In pixels, as glViewport expects; on high-density screens this can be larger than what Size
// reports.
void SdlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace Torvane::Frontend
