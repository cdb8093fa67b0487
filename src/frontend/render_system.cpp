/*
 * Draws one frame in a fixed order, scene, then UI canvases, then debug overlay, and keeps its
 * statistics for the next.
 */
#include "frontend/render_system.h"

#include <chrono>

#include "engine/render/camera.h"
#include "engine/core/world.h"
#include "frontend/font.h"
#include "frontend/scene_renderer.h"
#include "frontend/ui_renderer.h"

namespace Torvane::Frontend {

// ui_ is given font_'s raw pointer, which may be null, so font_ must be initialised first.
RenderSystem::RenderSystem()
    : font_(Font::LoadDefault()), scene_(std::make_unique<SceneRenderer>()), ui_(std::make_unique<UiRenderer>(font_.get())) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetViewport(int width, int height) {
    // Zero or negative sizes are ignored and the last good size stays.
    if (width > 0 && height > 0) width_ = width, height_ = height;
}

void RenderSystem::Render() {
    const auto start = std::chrono::steady_clock::now();
    RenderStats stats;
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) {
        const auto all = Engine::Camera::allCameras();
        if (!all.empty()) camera = all.front();
    }
    scene_->Draw(camera, width_, height_, stats);
    ui_->DrawCanvases(camera, width_, height_, stats);
    stats.renderMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The overlay shows the previous frame's stats_, and drawing it after renderMs is taken keeps
    // its own cost out of that figure.
    overlay_.Draw(*ui_, height_, stats_, Engine::World::objectCount());
    ui_->Flush(width_, height_, stats);
    stats_ = stats;
}

}  // namespace Torvane::Frontend
