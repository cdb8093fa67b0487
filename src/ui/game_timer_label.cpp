#include "ui/game_timer_label.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/math/color.h"
#include "engine/ui/text.h"

namespace Torvane::UI {

std::string GameTimerLabel::Format(float time) {
    // The clock may step a little past zero in its last frame: never show a negative value.
    time = std::max(time, 0.0f);
    const int seconds = static_cast<int>(std::fmod(time, 60.0f));
    if (time < kRedBelow) return fmt::format("00:0{}", seconds);
    return fmt::format("{0}:{1}{2}", static_cast<int>(time / 60.0f), seconds / 10, seconds % 10);
}

void GameTimerLabel::UpdateTimerValue(float time) {
    Engine::Text* label = text.Get();
    if (!label) return;
    if (time < kRedBelow) red = true;
    if (red) label->color = Engine::Color::red();
    // Called every frame: only a new second changes the text (and its rich-text runs).
    const std::string shown = Format(time);
    if (label->text() != shown) label->SetText(shown);
}

}  // namespace Torvane::UI
