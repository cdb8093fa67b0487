/*
 * Averages recent frame times and lays them out, with the renderer's counts and the game's own
 * figures, as a text panel. RecordFrame fills two ring buffers that share one index and count; the
 * averages read them, Lines turns everything into text and Draw places it. Recording does not
 * depend on the panel being visible, so the averages are ready when it is switched on.
 */
#include "frontend/debug_overlay.h"

#include <algorithm>

#include <fmt/format.h>

#include "frontend/ui_renderer.h"

namespace Torvane::Frontend {

void DebugOverlay::RecordFrame(double frameSeconds, double simulationSeconds) {
    frames_[next_] = frameSeconds;
    simulation_[next_] = simulationSeconds;
    next_ = (next_ + 1) % kWindow;
    // count_ stops at 30 while next_ goes on wrapping, so slots 0 to count_ - 1 are the ones
    // written, and the averages may sum them in any order.
    count_ = std::min(count_ + 1, kWindow);
}

double DebugOverlay::averageFrameSeconds() const {
    double sum = 0;
    for (std::size_t i = 0; i < count_; ++i) sum += frames_[i];
    return count_ ? sum / static_cast<double>(count_) : 0.0;
}

double DebugOverlay::averageSimulationSeconds() const {
    double sum = 0;
    for (std::size_t i = 0; i < count_; ++i) sum += simulation_[i];
    return count_ ? sum / static_cast<double>(count_) : 0.0;
}

std::vector<std::string> DebugOverlay::Lines(const RenderStats& stats, std::size_t objects,
                                             const std::vector<Engine::DebugCounters::Figure>& figures) const {
    const double frame = averageFrameSeconds();
    std::vector<std::string> lines{
        fmt::format("FPS {:.1f}", frame > 0 ? 1.0 / frame : 0.0),
        fmt::format("frame {:.2f} ms", frame * 1000.0),
        fmt::format("simulation {:.2f} ms", averageSimulationSeconds() * 1000.0),
        fmt::format("render {:.2f} ms", stats.renderMs),
        fmt::format("objects {}  renderers {}", objects, stats.renderers),
        fmt::format("draw calls {}  particles {}  UI {}", stats.drawCalls, stats.particles, stats.graphics),
    };
    for (std::size_t i = 0; i < figures.size(); i += 2) {
        std::string line = fmt::format("{} {}", figures[i].first, figures[i].second);
        if (i + 1 < figures.size()) line += fmt::format("  {} {}", figures[i + 1].first, figures[i + 1].second);
        lines.push_back(std::move(line));
    }
    return lines;
}

void DebugOverlay::Draw(UiRenderer& ui, int screenHeight, const RenderStats& stats, std::size_t objects) const {
    if (!visible_) return;
    // The counter starts at 15, so the first visible Draw reads the figures at once; hidden draws
    // do not advance it.
    if (++framesSinceFigures_ >= kFigureFrames) {
        framesSinceFigures_ = 0;
        figures_ = Engine::DebugCounters::Read();
    }
    const std::vector<std::string> lines = Lines(stats, objects, figures_);
    constexpr int kFont = 16;
    constexpr float kLine = 20, kPad = 8, kWidth = 340;
    // y grows upwards: with six lines on a 720 pixel high screen, height is 136, top is 712 and
    // the first line's box starts at 684.
    const float height = kLine * static_cast<float>(lines.size()) + 2 * kPad;
    const float top = static_cast<float>(screenHeight) - 8;
    ui.AddRect({8, top - height, kWidth, height}, {0, 0, 0, 0.6f});
    for (std::size_t i = 0; i < lines.size(); ++i)
        ui.AddText(lines[i], {8 + kPad, top - kPad - kLine * static_cast<float>(i + 1), kWidth - 2 * kPad, kLine}, kFont,
                   {0.9f, 1.0f, 0.6f, 1.0f});
}

}  // namespace Torvane::Frontend
