/*
 * Turns SDL events into input state and hands it over as one snapshot per poll. HandleEvent
 * updates the held keys, the mouse position and the finger list as events arrive; Poll copies them
 * out, then forgets the new presses and the finished fingers. Positions become bottom-left
 * drawable pixels when their event is handled, using the sizes last accepted by SetWindowSize, so
 * a later resize does not rescale stored ones.
 */
#include "frontend/sdl_input_source.h"

#include <algorithm>

#include <SDL.h>

namespace Torvane::Frontend {

using Engine::KeyCode;
using Engine::Vector2;

namespace {
// Works only for runs that are consecutive in both SDL and KeyCode: SDLK_c is 2 past SDLK_a, so it
// maps to KeyCode::A + 2.
KeyCode Offset(KeyCode first, int steps) { return static_cast<KeyCode>(static_cast<int>(first) + steps); }

// SDL numbers the middle button before the right one, while here right is Mouse1 and middle
// Mouse2, so subtracting an offset would not do.
KeyCode MouseKey(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
        default: return KeyCode::None;
    }
}
}  // namespace

KeyCode SdlInputSource::KeyFromSdl(std::int32_t key) {
    if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Alpha0, key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(KeyCode::F1, key - SDLK_F1);
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // the platform back key
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

void SdlInputSource::SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // Keeping the last good sizes also keeps FromWindow from dividing by zero.
    if (windowWidth <= 0 || windowHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return;  // minimised
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
}

// In a 1280x720 window with an equal drawable, y = 0 gives 719 and y = 719 gives 0. With a
// drawable twice as wide, x = 100 gives 200.
Vector2 SdlInputSource::FromWindow(float x, float y) const {
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    // The top row of the window is the last pixel row, so a full-screen rect still holds it.
    return {x * sx, (static_cast<float>(windowHeight_) - 1.0f - y) * sy};
}

// Scaling by size - 1 keeps the far edge on the last pixel: at 1280x720, x = 1 gives 1279 and y =
// 0 gives 719.
Vector2 SdlInputSource::FromNormalized(float x, float y) const {
    x = std::clamp(x, 0.0f, 1.0f);
    y = std::clamp(y, 0.0f, 1.0f);
    return {x * static_cast<float>(drawableWidth_ - 1), (1.0f - y) * static_cast<float>(drawableHeight_ - 1)};
}

// Only a change from up to down marks a press, so key repeat adds nothing. A release leaves that
// mark in place for Poll to report.
void SdlInputSource::SetKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    const auto i = static_cast<std::size_t>(key);
    if (down && !held_.test(i)) pressed_.set(i);
    held_.set(i, down);
}

// Ended fingers are skipped, so a new touch reusing their SDL id before the next poll gets its own
// entry. The pointer is valid only until fingers_ grows or shrinks.
SdlInputSource::Finger* SdlInputSource::FindFinger(std::int64_t sdlId) {
    for (Finger& f : fingers_)
        if (f.sdlId == sdlId && !f.lifted && !f.canceled) return &f;
    return nullptr;
}

// Picks the smallest id not in the list: with 0 and 2 taken it returns 1. Ended fingers keep
// theirs until polled, so no two touches from the list share an id in a snapshot.
int SdlInputSource::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) return id;
}

bool SdlInputSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key = KeyFromSdl(event.key.keysym.sym);
            if (key == KeyCode::None) return false;
            SetKey(key, event.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events; taking those would count a finger twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            mouse_ = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            KeyCode key = MouseKey(event.button.button);
            if (key == KeyCode::None) return false;
            mouse_ = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            SetKey(key, event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_FINGERDOWN: {
            if (FindFinger(event.tfinger.fingerId)) return true;  // a repeated down changes nothing
            // Ended fingers still waiting for a poll count towards the limit.
            if (static_cast<int>(fingers_.size()) >= Engine::Input::kMaxTouches) return true;
            fingers_.push_back({event.tfinger.fingerId, FreeFingerId(), FromNormalized(event.tfinger.x, event.tfinger.y)});
            return true;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Finger* f = FindFinger(event.tfinger.fingerId);
            if (!f) return true;  // began before we had focus, or beyond the finger limit
            f->position = FromNormalized(event.tfinger.x, event.tfinger.y);
            // The entry stays until Poll has reported the lift at its final position.
            if (event.type == SDL_FINGERUP) f->lifted = true;
            return true;
        }
        default: return false;
    }
}

// Presses not yet polled survive this and still show once. A finger already lifted keeps its
// normal end instead of becoming canceled.
void SdlInputSource::ReleaseAll() {
    held_.reset();
    for (Finger& f : fingers_)
        if (!f.lifted) f.canceled = true;
}

void SdlInputSource::Poll(Engine::InputSnapshot& out) {
    // A press released before this poll still shows as held once, so no tap is lost.
    out.keys = held_ | pressed_;
    pressed_.reset();
    out.mousePosition = mouse_;
    for (const Finger& f : fingers_) out.AddTouch({f.id, f.position, f.lifted, f.canceled});
    // Noted before the erase, so the poll that reports the last finger's end does not add a mouse
    // touch as well.
    const bool anyFinger = !fingers_.empty();
    std::erase_if(fingers_, [](const Finger& f) { return f.lifted || f.canceled; });
    if (!anyFinger && out.keys.test(static_cast<std::size_t>(KeyCode::Mouse0))) out.AddTouch({0, mouse_, false, false});
}

}  // namespace Torvane::Frontend
