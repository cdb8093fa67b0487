/*
 * Turns UI canvases, plain rects and text into tinted, textured quads and draws them with one
 * shader. Images and labels both end in AddQuad, which puts the corners through ToScreen and
 * appends them to a shared vertex list, cut into spans by texture and depth testing. Flush uploads
 * the list, draws the spans in queue order and empties both. DrawCanvases ends with its own Flush,
 * while rects and text added directly wait for the next one. The OpenGL context must be current
 * from construction to destruction.
 */
#include "frontend/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/render/camera.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/core/transform.h"
#include "frontend/font.h"
#include "frontend/gl_program.h"
#include "frontend/sprite_rasterizer.h"
#include "frontend/text_layout.h"

namespace Torvane::Frontend {

using namespace Torvane::Engine;

namespace {
// Takes screen pixels: x 960 on a 1280 wide screen becomes 960 / 1280 * 2 - 1 = 0.5. Depth arrives
// already divided by w, so w is simply 1.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aFill;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
out vec2 vFill;
void main() {
    vUV = aUV;
    vColor = aColor;
    vFill = aFill;
    gl_Position = vec4(aPos.xy / uScreen * 2.0 - 1.0, aPos.z, 1.0);
}
)";

// A radial fill keeps pixels whose clockwise angle, in turns, is at most the fill amount. Mode 1
// starts at the top: the middle of the right edge gives p = (0.5, 0) and turn 0.25, the left edge
// -0.25, wrapped to 0.75. Mode 2 negates p to start at the bottom. The centre is taken at UV 0.5,
// so the quad must show the full texture.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
in vec2 vFill;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    if (vFill.x > 0.5) {
        vec2 p = vec2(vUV.x - 0.5, 0.5 - vUV.y);
        if (vFill.x > 1.5) p = -p;
        float turn = atan(p.x, p.y) / 6.28318530718;
        if (turn < 0.0) turn += 1.0;
        if (turn > vFill.y) discard;
    }
    fragColor = texture(uTexture, vUV) * vColor;
}
)";

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
}  // namespace

UiRenderer::UiRenderer(Font* font) : font_(font) {
    program_ = std::make_unique<GlProgram>("ui", kVertex, kFragment);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array records each pointer with the buffer bound at that moment, so vbo_ must be
    // bound before the pointers are set. Changing Vertex means changing these attributes and the
    // shader inputs together.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, fillMode)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter needs mipmaps; with only level 0 loaded the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiRenderer::~UiRenderer() {
    for (auto& [key, entry] : sprites_) glDeleteTextures(1, &entry.texture);
    for (auto& [size, entry] : fontTextures_) glDeleteTextures(1, &entry.texture);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Cached by the sprite's address. The entry holds the shared pointer too, so a freed address
// cannot come back as another sprite and get the wrong picture. The sprite must not be null.
GLuint UiRenderer::TextureFor(const std::shared_ptr<const Sprite>& sprite) {
    auto found = sprites_.find(sprite.get());
    if (found != sprites_.end()) return found->second.texture;
    const Bitmap bmp = SpriteRasterizer::Rasterize(*sprite, font_);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bmp.width, bmp.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bmp.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    sprites_[sprite.get()] = {sprite, texture};
    return texture;
}

// The caller must have checked font_ for null. Entries go by the size the baked font reports, and
// a changed serial reloads the atlas into the same texture instead of making another.
GLuint UiRenderer::FontTextureFor(int pixelSize) {
    const BakedFont& baked = font_->AtSize(pixelSize);
    FontTexture& entry = fontTextures_[baked.pixelSize];
    if (entry.texture && entry.serial == baked.serial) return entry.texture;
    if (!entry.texture) glGenTextures(1, &entry.texture);
    entry.serial = baked.serial;
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    // The atlas has one byte per pixel, so its row length need not be a multiple of four. Under
    // the default alignment a 510 byte row would be read as 512, skewing the glyphs.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, baked.atlasWidth, baked.atlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 baked.atlas.data());
    // Coverage becomes alpha over white, so glyphs take the vertex colour.
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return entry.texture;
}

// World points lie at origin + right * u + up * v and are projected to pixels: clip.x / clip.w =
// 0.5 at width 1280 gives 0.75 * 1280 = 960. On false the outputs stay unset.
bool UiRenderer::ToScreen(const Placement& p, float u, float v, float& x, float& y, float& z) const {
    if (!p.world) {
        x = u;
        y = v;
        z = 0.0f;
        return true;
    }
    const glm::vec4 clip = p.viewProj * glm::vec4(p.origin + p.right * u + p.up * v, 1.0f);
    if (clip.w <= 1e-4f) return false;
    x = (clip.x / clip.w * 0.5f + 0.5f) * p.width;
    y = (clip.y / clip.w * 0.5f + 0.5f) * p.height;
    z = clip.z / clip.w;
    return true;
}

void UiRenderer::AddQuad(GLuint texture, const Placement& placement, Rect r, float u0, float v0, float u1, float v1,
                         Color c, float fillMode, float fillAmount) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    float x[4], y[4], z[4];
    const float us[4] = {r.xMin(), r.xMax(), r.xMax(), r.xMin()};
    const float vs[4] = {r.yMin(), r.yMin(), r.yMax(), r.yMax()};
    for (int i = 0; i < 4; ++i)
        if (!ToScreen(placement, us[i], vs[i], x[i], y[i], z[i])) return;  // behind the camera
    const float tu[4] = {u0, u1, u1, u0};
    const float tv[4] = {v0, v0, v1, v1};
    // A quad joins the last span only if texture and depth testing match. Textures A, A, B, A give
    // three spans, not two: merging both groups of A would break the back-to-front order that
    // blending relies on.
    if (spans_.empty() || spans_.back().texture != texture || spans_.back().depthTested != placement.world)
        spans_.push_back({texture, placement.world, vertices_.size(), 0});
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back({x[i], y[i], z[i], tu[i], tv[i], c.r, c.g, c.b, c.a, fillMode, fillAmount});
    spans_.back().count += 6;
}

void UiRenderer::DrawImage(const Image& image, float alpha, const Placement& placement) {
    const Rect rect = image.rectTransform().GetWorldRect();
    const Color color = WithAlpha(image.displayColor(), alpha);
    const GLuint texture = image.sprite ? TextureFor(image.sprite) : white_;
    // Sprite rows run top-down: v 0 is the top edge.
    float u0 = 0, u1 = 1, vBottom = 1, vTop = 0;
    Rect r = rect;
    float fillMode = 0, fillAmount = 1;
    if (image.type == ImageType::Filled) {
        const float f = image.fillAmount();
        if (f <= 0) return;
        switch (image.fillMethod) {
            case FillMethod::Horizontal:
                // Rect and texture range are cut together, so the picture is cropped, not
                // squeezed. A 200 wide rect at f = 0.25 keeps 50 units: the left part with u 0 to
                // 0.25, or the right with u 0.75 to 1.
                r.width = rect.width * f;
                if (image.fillOrigin == 0) {
                    u1 = f;
                } else {
                    r.x = rect.xMax() - r.width;
                    u0 = 1 - f;
                }
                break;
            case FillMethod::Vertical:
                r.height = rect.height * f;
                if (image.fillOrigin == 0) {
                    vTop = 1 - f;
                } else {
                    r.y = rect.yMax() - r.height;
                    vBottom = f;
                }
                break;
            case FillMethod::Radial360:
                fillMode = image.fillOrigin == 0 ? 1.0f : 2.0f;
                fillAmount = f;
                break;
        }
    }
    AddQuad(texture, placement, r, u0, vBottom, u1, vTop, color, fillMode, fillAmount);
    ++graphicsDrawn_;
}

void UiRenderer::AddRuns(const std::vector<TextRun>& runs, Rect rect, float fontSize, TextAnchor alignment,
                         float alpha, const Placement& placement) {
    if (!font_ || runs.empty() || fontSize <= 0) return;
    // Bake at the size the text has on screen, lay out in baked pixels, scale back to canvas units.
    const int bakedSize = std::clamp(static_cast<int>(std::lround(fontSize * placement.pixelsPerUnit)),
                                     Font::kMinPixelSize, Font::kMaxPixelSize);
    const BakedFont& baked = font_->AtSize(bakedSize);
    // k turns baked pixels into canvas units. Font size 40 at 0.5 pixels per unit, baked at 20,
    // gives k = 2: a 300 wide rect is laid out as 150 and the glyphs are doubled. If the clamp
    // changed the size, k makes up the difference.
    const float k = fontSize / static_cast<float>(baked.pixelSize);
    static thread_local std::vector<PlacedGlyph> glyphs;
    glyphs.clear();
    TextLayout::Layout(runs, baked, Rect{0, 0, rect.width / k, rect.height / k}, alignment, glyphs);
    const GLuint texture = FontTextureFor(bakedSize);
    for (const PlacedGlyph& g : glyphs) {
        const Rect quad{rect.x + g.x0 * k, rect.y + g.y0 * k, (g.x1 - g.x0) * k, (g.y1 - g.y0) * k};
        AddQuad(texture, placement, quad, g.u0, g.v0, g.u1, g.v1, WithAlpha(g.color, alpha));
    }
}

void UiRenderer::DrawLabel(const Text& text, float alpha, const Placement& placement) {
    const Rect rect = text.rectTransform().GetWorldRect();
    // The label's scale down the tree shrinks its glyphs with its rect.
    const Rect own = text.rectTransform().rect();
    // Height 50 on the canvas over an own height of 100 halves the font size; a label without
    // height avoids dividing by zero.
    const float scale = own.height > 0 ? rect.height / own.height : 1.0f;
    AddRuns(text.Runs(), rect, static_cast<float>(text.fontSize) * scale, text.alignment, alpha, placement);
    ++graphicsDrawn_;
}

void UiRenderer::DrawCanvases(const Camera* camera, int width, int height, RenderStats& stats) {
    graphicsDrawn_ = 0;
    Canvas::RootCanvasesInDrawOrder(roots_);
    for (Canvas* canvas : roots_) {
        Placement placement;
        if (canvas->renderMode == RenderMode::WorldSpace) {
            if (!camera) continue;
            const Transform& t = canvas->transform();
            const Transform* parent = t.parent();
            const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
            placement.world = true;
            placement.origin = t.position().glm();
            // Facing the camera: the canvas plane spans the camera's right and up.
            placement.right = camera->transform().right().glm() * std::abs(parentScale.x);
            placement.up = camera->transform().up().glm() * std::abs(parentScale.y);
            placement.viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();
            placement.width = static_cast<float>(width);
            placement.height = static_cast<float>(height);
            const float depth = glm::dot(placement.origin - camera->transform().position().glm(),
                                         camera->transform().forward().glm());
            // Besides skipping canvases not beyond the near plane, this keeps zero and negative
            // depths out of the division below.
            if (depth <= camera->nearClipPlane()) continue;
            const float pixelsPerMetre =
                static_cast<float>(height) / (2.0f * depth * std::tan(glm::radians(camera->fieldOfView()) * 0.5f));
            // Lets text be baked for its size on screen. At height 720, a 60 degree view and depth
            // 10, a metre covers 720 / (20 * 0.577), about 62 pixels; with an up axis of length
            // 0.01, font size 40 comes to about 25 pixels.
            placement.pixelsPerUnit = pixelsPerMetre * glm::length(placement.up);
        }
        graphics_.clear();
        canvas->CollectGraphics(graphics_);
        for (const CanvasGraphic& g : graphics_) {
            if (g.alpha <= 0) continue;
            if (auto* image = dynamic_cast<const Image*>(g.graphic))
                DrawImage(*image, g.alpha, placement);
            else if (auto* text = dynamic_cast<const Text*>(g.graphic))
                DrawLabel(*text, g.alpha, placement);
        }
    }
    stats.graphics += graphicsDrawn_;
    Flush(width, height, stats);
}

void UiRenderer::AddRect(Rect rect, Color color) { AddQuad(white_, Placement{}, rect, 0, 1, 1, 0, color); }

void UiRenderer::AddText(std::string_view text, Rect rect, int fontSize, Color color, TextAnchor alignment) {
    AddRuns({{std::string(text), color}}, rect, static_cast<float>(fontSize), alignment, 1.0f, Placement{});
}

void UiRenderer::Flush(int width, int height, RenderStats& stats) {
    if (vertices_.empty()) {
        spans_.clear();
        return;
    }
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours are weighted by alpha, but alpha itself by one, so an opaque target stays opaque:
    // source alpha 0.5 over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    glUniform2f(program_->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_->Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Counted in vertices: 600 queued with room for 500 makes room for 1200. Asking for new
    // storage at each flush lets the driver avoid waiting for draws that still read the old data.
    if (vertices_.size() > capacity_) capacity_ = vertices_.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    // World canvases test against the scene's depth without writing it, so labels never hide
    // each other; overlays go over everything.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    for (const Span& span : spans_) {
        if (span.depthTested)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        glBindTexture(GL_TEXTURE_2D, span.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(span.first), static_cast<GLsizei>(span.count));
        ++stats.drawCalls;
    }
    glDisable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, so leaving it off would stop later depth clears from having
    // any effect.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    vertices_.clear();
    spans_.clear();
}

}  // namespace Torvane::Frontend
