#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/canvas.h"
#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "frontend/gl.h"
#include "frontend/render_stats.h"

namespace Torvane::Engine {
class Camera;
class Image;
class Text;
struct Sprite;
}  // namespace Torvane::Engine

namespace Torvane::Frontend {

class Font;
class GlProgram;

/// Draws the canvases over the world in the engine's draw order: world-space canvases
/// facing the camera (bars over units), depth-tested against the world drawn before them, then
/// the overlays by sort order on top. Images show their
/// procedural sprite (rasterised once per sprite) or a plain rect, tinted by their display
/// colour and the canvas groups' alpha, cut to their fill amount; labels show their rich-text
/// runs in the UI font. Also offers plain rects and labels for the debug overlay. Needs a
/// current OpenGL 3.3 context.
class UiRenderer {
public:
    /// `font` may be null (no text is drawn then); it must outlive the renderer.
    explicit UiRenderer(Font* font);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Every enabled root canvas. `camera` places world-space canvases (none: they are skipped).
    void DrawCanvases(const Engine::Camera* camera, int width, int height, RenderStats& stats);

    /// Screen-pixel drawing (origin bottom-left), queued until Flush.
    void AddRect(Engine::Rect rect, Engine::Color color);
    void AddText(std::string_view text, Engine::Rect rect, int fontSize, Engine::Color color,
                 Engine::TextAnchor alignment = Engine::TextAnchor::UpperLeft);
    void Flush(int width, int height, RenderStats& stats);

    /// Sprite textures made so far.
    std::size_t spriteTextureCount() const { return sprites_.size(); }

private:
    struct Vertex {
        float x, y, z, u, v;  // screen pixels and, for world canvases, the depth the scene is tested at
        float r, g, b, a;
        float fillMode, fillAmount;  // 0 none, 1 radial from the top, 2 radial from the bottom
    };
    struct Span {
        GLuint texture;
        bool depthTested;  // world canvases hide behind what stands in front of them
        std::size_t first, count;
    };
    struct SpriteTexture {
        std::shared_ptr<const Engine::Sprite> sprite;  // keeps the key alive
        GLuint texture = 0;
    };
    struct FontTexture {
        std::uint64_t serial = 0;
        GLuint texture = 0;
    };
    // Canvas plane to screen: identity for overlays, a camera-facing plane for world canvases.
    struct Placement {
        bool world = false;
        glm::vec3 origin{0.0f}, right{1.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
        glm::mat4 viewProj{1.0f};
        float width = 0, height = 0;
        float pixelsPerUnit = 1;
    };

    void DrawImage(const Engine::Image& image, float alpha, const Placement& placement);
    void DrawLabel(const Engine::Text& text, float alpha, const Placement& placement);
    void AddRuns(const std::vector<Engine::TextRun>& runs, Engine::Rect rect, float fontSize,
                 Engine::TextAnchor alignment, float alpha, const Placement& placement);
    void AddQuad(GLuint texture, const Placement& placement, Engine::Rect rect, float u0, float v0, float u1,
                 float v1, Engine::Color color, float fillMode = 0, float fillAmount = 1);
    GLuint TextureFor(const std::shared_ptr<const Engine::Sprite>& sprite);
    GLuint FontTextureFor(int pixelSize);
    bool ToScreen(const Placement& placement, float u, float v, float& x, float& y, float& z) const;

    Font* font_;
    std::unique_ptr<GlProgram> program_;
    GLuint vao_ = 0, vbo_ = 0, white_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Span> spans_;
    std::unordered_map<const Engine::Sprite*, SpriteTexture> sprites_;
    std::map<int, FontTexture> fontTextures_;
    std::vector<Engine::Canvas*> roots_;
    std::vector<Engine::CanvasGraphic> graphics_;
    int graphicsDrawn_ = 0;
};

}  // namespace Torvane::Frontend
