#pragma once

#include "engine/core/transform.h"
#include "engine/math/vector2.h"

namespace Torvane::Engine {

class Canvas;

/// Where content sits inside a rect (text alignment, layout child alignment).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// An axis-aligned rectangle: `x`, `y` is the lower-left corner (screen pixels grow right and up).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Half-open, so that two widgets sharing an edge never both claim a point on it.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

/// The transform of a UI widget. Its rectangle is placed inside the parent's rectangle:
/// the anchors pick fractions of the parent rect (min and max corner), `sizeDelta` is
/// what the rect adds to the anchored area, `pivot` is the fraction of the own rect that
/// sits at the anchored point plus `anchoredPosition`. The root of an overlay canvas
/// covers the whole screen; the root of a world-space canvas is `sizeDelta` large around
/// its pivot in the canvas plane. Local scale scales the rect about its pivot, rotation
/// is ignored.
class RectTransform : public Transform {
public:
    RectTransform() : Transform(RectKind{}) {}

    /// `t` as a RectTransform when it is one, else null (no cast).
    static RectTransform* Of(Transform* t) { return t && t->isRectTransform() ? static_cast<RectTransform*>(t) : nullptr; }
    static const RectTransform* Of(const Transform* t) {
        return t && t->isRectTransform() ? static_cast<const RectTransform*>(t) : nullptr;
    }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    /// Sets both anchors to one point.
    void SetAnchors(Vector2 point) { anchorMin = anchorMax = point; }
    /// Stretches over the parent with no margin.
    void StretchToParent();

    /// The rect relative to the pivot, in this transform's own (unscaled) units.
    Rect rect() const;
    /// The rect() this transform has when its parent's rect() is `parentRect`; for a
    /// layout that knows its own rect and places many children in it.
    Rect RectWithin(const Rect& parentRect) const { return Within(parentRect).local; }
    /// The rect on the canvas: screen pixels for overlay canvases, canvas-plane units for
    /// world-space ones. The event system and the renderer both use it.
    Rect GetWorldRect() const;
    /// Whether the screen point lies inside the world rect. Only meaningful under an
    /// overlay canvas (world-space canvases need a camera, which the front end owns).
    bool RectangleContainsScreenPoint(Vector2 screenPoint) const { return GetWorldRect().Contains(screenPoint); }

    /// The nearest parent transform that is a RectTransform, or null.
    RectTransform* parentRect() const;

private:
    // Where this rect's local space lands on the canvas: canvas = origin + local * scale.
    struct Placement {
        Vector2 origin;
        Vector2 scale{1.0f, 1.0f};
        Rect local;  // the rect() of the placed transform
    };
    Placement Place() const;
    // The rect and where the pivot sits, in the parent's local units.
    struct Anchored {
        Vector2 pivotInParent;
        Rect local;
    };
    Anchored Within(const Rect& area) const;
};

}  // namespace Torvane::Engine
