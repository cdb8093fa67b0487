/*
 * Works out where a UI rect lies on its canvas from its anchors, pivot, size and scale. Place
 * climbs through the rect parents to the root; on the way back each level runs Within against its
 * parent's local rect and folds in its own scale. No result is cached here, so a rect() or
 * GetWorldRect() call repeats the climb and sees the current fields.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

namespace Torvane::Engine {

namespace {
Vector2 Scale2(const Transform& t) { return {t.localScale().x, t.localScale().y}; }
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void RectTransform::StretchToParent() {
    anchorMin = Vector2::zero();
    anchorMax = Vector2::one();
    anchoredPosition = Vector2::zero();
    sizeDelta = Vector2::zero();
}

RectTransform* RectTransform::parentRect() const { return Of(parent()); }

Rect RectTransform::rect() const { return Place().local; }

RectTransform::Placement RectTransform::Place() const {
    const RectTransform* parentRt = parentRect();
    if (!parentRt) {
        const Canvas* canvas = gameObject().GetComponent<Canvas>();
        if (canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
            // The overlay root is the screen, whatever its own fields say; a scaler makes its
            // units larger or smaller than pixels.
            const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
            const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
            const float k = scaler ? scaler->ScaleFactor() : 1.0f;
            const Vector2 size = screen * (1.0f / k);
            // With a 1920 pixel wide screen, k = 2 and pivot 0.5, size is 960, low is -480 and the
            // origin 960, so the left edge lands at 960 - 480 * 2 = 0.
            const Vector2 low = -Mul(size, pivot);
            return {Mul(screen, pivot), {k, k}, Rect{low.x, low.y, size.x, size.y}};
        }
        // A root without an overlay canvas has a point for a parent: its own origin.
        const Vector2 size = sizeDelta;
        const Vector2 low = -Mul(size, pivot);
        return {anchoredPosition, Scale2(*this), Rect{low.x, low.y, size.x, size.y}};
    }
    const Placement up = parentRt->Place();
    const Anchored a = Within(up.local);
    // The pivot's offset uses the parent's scale alone, while the own scale joins the one passed
    // down, so scaling resizes the rect about a pivot that stays put.
    return {up.origin + Mul(a.pivotInParent, up.scale), Mul(up.scale, Scale2(*this)), a.local};
}

RectTransform::Anchored RectTransform::Within(const Rect& area) const {
    const Vector2 anchorLow = area.min() + Mul(area.size(), anchorMin);
    const Vector2 anchorHigh = area.min() + Mul(area.size(), anchorMax);
    // In a parent 200 wide starting at x = -100, anchors 0 and 1, sizeDelta -20, pivot 0.5 and no
    // anchoredPosition give a width of 180, the pivot at 0 and a local left edge of -90.
    const Vector2 size = (anchorHigh - anchorLow) + sizeDelta;
    const Vector2 pivotInParent = anchorLow + Mul(anchorHigh - anchorLow, pivot) + anchoredPosition;
    const Vector2 low = -Mul(size, pivot);
    return {pivotInParent, Rect{low.x, low.y, size.x, size.y}};
}

Rect RectTransform::GetWorldRect() const {
    const Placement p = Place();
    const Vector2 a = p.origin + Mul(p.local.min(), p.scale);
    const Vector2 b = p.origin + Mul(p.local.max(), p.scale);
    // A negative scale mirrors the rect; keep it well-formed.
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Torvane::Engine
