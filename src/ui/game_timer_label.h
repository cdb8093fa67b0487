#pragma once

#include <string>

#include "engine/core/ref.h"
#include "match/duel_timer_controller.h"
#include "core/popup.h"

namespace Torvane::Engine {
class Text;
}

namespace Torvane::UI {

/// The duel clock: minutes and seconds left ("1:15"), red and "00:09" in the last ten
/// seconds. A popup, shown by the clock when it starts running.
class GameTimerLabel : public Popup, public ITimerLabel {
public:
    static constexpr float kRedBelow = 10.0f;  // seconds

    // Editor fields.
    Engine::Ref<Engine::Text> text;

    /// `time`: seconds remaining; below zero reads as zero.
    void UpdateTimerValue(float time) override;
    bool IsRed() const { return red; }

    /// The text for `time` seconds remaining.
    static std::string Format(float time);

private:
    bool red = false;
};

}  // namespace Torvane::UI
