#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "data/team.h"

namespace Torvane::Engine {
class Canvas;
class Image;
}  // namespace Torvane::Engine

namespace Torvane {

/// A bar over a unit or building: filled to the share of health left and coloured from
/// green (full) over yellow (at the threshold) to red (empty).
class HealthBar : public Engine::Behaviour {
public:
    static constexpr Engine::Color kRed{1.0f, 0.0f, 0.0f};
    static constexpr Engine::Color kYellow{1.0f, 0.92f, 0.016f};
    static constexpr Engine::Color kGreen{0.0f, 1.0f, 0.0f};

    // Editor fields.
    Engine::Image* progressBar = nullptr;
    Engine::Canvas* canvas = nullptr;  // enabling it shows the bar
    float colorChangeThreshold = 0.5f;

    void SetBarValue(float factor);
    /// The bar of a Team2 object sits mirrored (its horizontal offset negated); Team1 keeps
    /// the template's offset. Calling it again for the same side changes nothing.
    void SetTeam(Torvane::Team side);
    void Show(bool status);

    Torvane::Team Team() const { return team; }
    /// The colour of the bar at `factor` for a threshold `threshold`.
    static Engine::Color ColorAt(float factor, float threshold);

protected:
    Torvane::Team team = Torvane::Team::Team1;

private:
    bool offsetCaptured = false;
    float templateOffsetX = 0.0f;  // the canvas's local x as the template placed it
};

}  // namespace Torvane
