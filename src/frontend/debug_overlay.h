#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/debug_counters.h"
#include "frontend/render_stats.h"

namespace Torvane::Frontend {

class UiRenderer;

/// The F3 panel in the top-left corner: frames per second, frame time, simulation time,
/// render time, live objects and renderers, draw calls and particles, then the figures the
/// game offers through Engine::DebugCounters (units per side, projectiles, ...), two to a
/// line. Times are averaged over the last kWindow frames so the numbers can be read; the
/// game's figures are read every kFigureFrames frames while the panel shows.
class DebugOverlay {
public:
    static constexpr std::size_t kWindow = 30;
    static constexpr int kFigureFrames = 15;

    void Toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    /// One frame: its full length (loop to loop) and the time spent in the engine's frame
    /// outside drawing.
    void RecordFrame(double frameSeconds, double simulationSeconds);

    /// The panel's lines for the given figures.
    std::vector<std::string> Lines(const RenderStats& stats, std::size_t objects,
                                   const std::vector<Engine::DebugCounters::Figure>& figures = {}) const;
    void Draw(UiRenderer& ui, int screenHeight, const RenderStats& stats, std::size_t objects) const;

    double averageFrameSeconds() const;
    double averageSimulationSeconds() const;

private:
    bool visible_ = false;
    std::array<double, kWindow> frames_{};
    std::array<double, kWindow> simulation_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    mutable std::vector<Engine::DebugCounters::Figure> figures_;
    mutable int framesSinceFigures_ = kFigureFrames;
};

}  // namespace Torvane::Frontend
