#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/input_source.h"
#include "engine/math/vector2.h"

union SDL_Event;

namespace Torvane::Frontend {

/// The desktop's mouse, keyboard and touch screen as the engine's input device. The window
/// loop hands it every SDL event; Input polls it once per frame. Positions are drawable
/// pixels with the origin at the bottom left. While no finger touches the screen, mouse
/// button 0 held also counts as finger 0, so a mouse drag pans like a finger.
class SdlInputSource : public Engine::InputSource {
public:
    /// Window size in screen coordinates and drawable size in pixels (they differ on
    /// high-density screens); events are scaled from the first to the second.
    void SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    /// Takes in one SDL event; true when it was an input event this source used.
    bool HandleEvent(const SDL_Event& event);
    /// The window lost focus: keys, buttons and fingers are let go (their releases would
    /// never arrive), fingers as canceled.
    void ReleaseAll();

    void Poll(Engine::InputSnapshot& out) override;

    /// The engine key for an SDL key code, or KeyCode::None for keys the game does not know.
    static Engine::KeyCode KeyFromSdl(std::int32_t sdlKey);

private:
    struct Finger {
        std::int64_t sdlId = 0;
        int id = 0;
        Engine::Vector2 position;
        bool lifted = false;
        bool canceled = false;
    };
    void SetKey(Engine::KeyCode key, bool down);
    Engine::Vector2 FromWindow(float x, float y) const;
    Engine::Vector2 FromNormalized(float x, float y) const;
    Finger* FindFinger(std::int64_t sdlId);
    int FreeFingerId() const;

    std::bitset<Engine::kKeyCount> held_;
    std::bitset<Engine::kKeyCount> pressed_;  // went down since the last poll
    Engine::Vector2 mouse_;
    std::vector<Finger> fingers_;
    int windowWidth_ = 1280, windowHeight_ = 720;
    int drawableWidth_ = 1280, drawableHeight_ = 720;
};

}  // namespace Torvane::Frontend
