/*
 * Runs the engine inside an SDL window. The constructor builds the window, renderer, input and
 * sound and hands them to the engine; the destructor takes them back. Run and Frame both pump SDL
 * events first, then step the engine, and swap buffers last so the finished picture is shown.
 * Quit, window and background events become engine notices or size updates, and the rest go to the
 * input source. paused_ is shared by the window and background events so that pause notices
 * alternate.
 */
#include "frontend/windowed_game.h"

#include <algorithm>
#include <stdexcept>

#include <SDL.h>

#include "engine/core/application.h"
#include "engine/audio/audio_device.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/screen.h"
#include "frontend/audio_output.h"
#include "frontend/gl.h"
#include "frontend/render_system.h"
#include "frontend/screenshot.h"
#include "frontend/sdl_input_source.h"

namespace Torvane::Frontend {

using Engine::Application;
using Engine::Debug;

// The window comes first because it makes the OpenGL context that glGetString needs. UpdateSize
// uses window, renderer and input, so it can run only once all three exist.
WindowedGame::WindowedGame(const WindowedOptions& options) : options_(options) {
    window_ = std::make_unique<SdlWindow>(options.window);
    Debug::Log("window: {} on OpenGL {} ({})", options.window.fullscreen ? "fullscreen" : "windowed",
               reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    render_ = std::make_shared<RenderSystem>();
    render_->overlay().SetVisible(options.overlay);
    input_ = std::make_shared<SdlInputSource>();
    UpdateSize();
    Engine::Engine::RegisterSystem(render_, Engine::SystemOrder::Render);
    Engine::Input::SetSource(input_);
    Engine::Clock::SetMode(options.fixedDt > 0.0f ? Engine::ClockMode::Stepped : Engine::ClockMode::Wall);
    if (options.sound) {
        audio_ = AudioOutput::Open();
        if (audio_) Engine::AudioDevice::SetCurrent(audio_);
    }
}

// The engine gives up each object before it is dropped here. A reference it still held to the
// renderer would keep that alive after the window and its context are gone.
WindowedGame::~WindowedGame() {
    Engine::AudioDevice::SetCurrent(nullptr);
    audio_.reset();
    Engine::Input::SetSource(nullptr);
    Engine::Engine::UnregisterSystem(*render_);
    render_.reset();  // its GL objects go while the context is still there
    window_.reset();
}

void WindowedGame::UpdateSize() {
    int w = 0, h = 0, dw = 0, dh = 0;
    window_->Size(w, h);
    window_->DrawableSize(dw, dh);
    // Keeps the last good size, so the viewport and screen resolution never become zero.
    if (dw <= 0 || dh <= 0) return;  // minimised
    drawableWidth_ = dw;
    drawableHeight_ = dh;
    input_->SetWindowSize(w, h, dw, dh);
    render_->SetViewport(dw, dh);
    Engine::Screen::SetResolution(dw, dh);
}

void WindowedGame::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input_->ReleaseAll();  // their releases go to another window
            Application::NotifyFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Minimising can send both events; the flag lets only the first notify. The assignment
            // also passes the new value.
            if (!paused_) Application::NotifyPause(paused_ = true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            if (paused_) Application::NotifyPause(paused_ = false);
            break;
        default: break;
    }
}

void WindowedGame::PumpEvents() {
    if (options_.stopRequested && options_.stopRequested()) Application::Quit();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (!paused_) Application::NotifyPause(paused_ = true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (paused_) Application::NotifyPause(paused_ = false);
                break;
            case SDL_KEYDOWN:
                // Ignoring key repeat stops a held F3 from flickering the panel. The key still
                // reaches the input source.
                if (event.key.keysym.sym == SDLK_F3 && !event.key.repeat) render_->overlay().Toggle();
                input_->HandleEvent(event);
                break;
            default: input_->HandleEvent(event); break;
        }
    }
}

bool WindowedGame::Frame(float dt, bool finish) {
    PumpEvents();
    if (Application::IsQuitRequested()) return false;
    Engine::Engine::Frame(dt);
    window_->Swap();
    if (finish) glFinish();
    return !Application::IsQuitRequested();
}

int WindowedGame::Run() {
    using Clock = std::chrono::steady_clock;
    // A screenshot without a frame count stops after 60 frames; with neither, -1 means no limit.
    // An explicit count, even 0, is used as given.
    const long frames = options_.frames >= 0 ? options_.frames : (options_.screenshot.empty() ? -1 : 60);
    auto last = Clock::now();
    const bool fixed = options_.fixedDt > 0.0f;
    // The first frame has no measured time, so it steps by 1/60 s. Later wall-clock steps take the
    // previous frame's duration, so a 2 second stall gives 0.25.
    float dt = fixed ? options_.fixedDt : 1.0f / 60.0f;
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        PumpEvents();
        if (Application::IsQuitRequested()) break;
        const auto start = Clock::now();
        Engine::Engine::Frame(dt);
        const auto end = Clock::now();
        const double engineSeconds = std::chrono::duration<double>(end - start).count();
        const double renderSeconds = render_->lastStats().renderMs / 1000.0;
        // With 60 frames this is frame 59. The pixels are read before the swap, since the back
        // buffer's contents are undefined after it.
        if (!options_.screenshot.empty() && frame + 1 == frames) {
            const auto pixels = Screenshot::ReadBackBuffer(drawableWidth_, drawableHeight_);
            if (!Screenshot::WritePng(options_.screenshot, drawableWidth_, drawableHeight_, pixels)) return 1;
            Debug::Log("screenshot: {} ({}x{}) after {} frames", options_.screenshot.string(), drawableWidth_,
                       drawableHeight_, frames);
        }
        window_->Swap();
        const auto now = Clock::now();
        const double frameSeconds = std::chrono::duration<double>(now - last).count();
        last = now;
        // The second figure is engine time without rendering: 12 ms with 5 ms of rendering gives 7
        // ms, never below zero.
        render_->overlay().RecordFrame(frameSeconds, std::max(0.0, engineSeconds - renderSeconds));
        // A stall (a dragged window, a debugger) must not become one giant simulation step.
        if (!fixed) dt = static_cast<float>(std::clamp(frameSeconds, 0.0, 0.25));
    }
    return 0;
}

}  // namespace Torvane::Frontend
