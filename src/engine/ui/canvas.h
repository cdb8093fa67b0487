#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"

namespace Torvane::Engine {

class Graphic;

enum class RenderMode {
    ScreenSpaceOverlay,  // drawn over everything, covers the screen, receives the pointer
    WorldSpace,          // placed in the world by its transform (bars over units)
};

/// One graphic to draw (or hit-test), with what the hierarchy above it says about it.
struct CanvasGraphic {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;          // product of the canvas groups above it
    bool blocksRaycasts = true;  // every canvas group above it blocks raycasts
    bool interactable = true;    // every canvas group above it is interactable
};

/// The root of a tree of widgets. Only a canvas with no canvas above it (a root canvas)
/// decides the render mode and the sort order; a canvas inside another one is part of its
/// parent's tree, and disabling it hides its subtree. Root canvases are drawn world-space
/// first, then overlays by ascending `sortingOrder` (higher on top), ties in the order the
/// canvases woke.
class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    Canvas();
    ~Canvas() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool isRootCanvas() const;
    /// The outermost canvas above (or at) this one.
    Canvas* rootCanvas();
    RectTransform* rectTransform() const;

    /// Enabled root canvases in draw order (first drawn first). The order is kept between
    /// calls and sorted again only when canvases come or go, change render mode or sort
    /// order, or move in the hierarchy.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    /// The same into `out` (cleared first), so a per-frame caller can reuse its buffer.
    static void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);
    /// The cached draw order itself; valid until the next canvas change.
    static const std::vector<Canvas*>& CachedRootCanvasesInDrawOrder();
    /// Index of the first overlay in CachedRootCanvasesInDrawOrder (world-space roots come
    /// first); its size when there is none.
    static std::size_t FirstOverlayInDrawOrder();
    /// Tells the draw order that canvases may have moved in the hierarchy. Transform's
    /// parent hook, installed by the first canvas, does it for subtrees that hold a canvas.
    static void MarkHierarchyChanged();
    /// Canvas components in existence (woken or not).
    static int LiveCount();
    /// The graphics of this canvas's tree in draw order (parents before children, siblings
    /// in order): only active, enabled graphics under enabled canvases. Appends to `out`.
    void CollectGraphics(std::vector<CanvasGraphic>& out) const;

    /// Wake order of this canvas, the tie-breaker of equal sort orders.
    std::uint64_t wakeSerial() const { return wakeSerial_; }

private:
    std::uint64_t wakeSerial_ = 0;
};

}  // namespace Torvane::Engine
