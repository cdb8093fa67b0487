#pragma once

#include <memory>

#include "engine/core/engine_system.h"
#include "frontend/debug_overlay.h"
#include "frontend/render_stats.h"

namespace Torvane::Frontend {

class Font;
class SceneRenderer;
class UiRenderer;

/// The engine's render step (frame step 10) in the window: the world through the main
/// camera (else the first enabled camera), the canvases over it, then the debug overlay.
/// Created and destroyed with the window's OpenGL context current.
class RenderSystem : public Engine::EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    /// Drawable size in pixels.
    void SetViewport(int width, int height);
    void Render() override;

    const RenderStats& lastStats() const { return stats_; }
    DebugOverlay& overlay() { return overlay_; }

private:
    std::unique_ptr<Font> font_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    DebugOverlay overlay_;
    RenderStats stats_;
    int width_ = 1280, height_ = 720;
};

}  // namespace Torvane::Frontend
