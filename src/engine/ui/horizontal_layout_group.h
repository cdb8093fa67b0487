#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace Torvane::Engine {

/// Margins inside a rect, in pixels; negative values let children reach outside.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

/// Places the active child rects in a row, left to right in sibling order, `spacing`
/// apart, inside `padding`; each keeps its own size. `childAlignment` places the row in
/// the padded area (a row wider than the area overflows from the aligned side). Children
/// are re-anchored to the parent's top-left corner. Runs after LateUpdate each frame and
/// whenever SetLayout is called.
class HorizontalLayoutGroup : public Behaviour {
public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void SetLayout();

    void OnEnable() override { SetLayout(); }
    void LateUpdate() override { SetLayout(); }
};

}  // namespace Torvane::Engine
