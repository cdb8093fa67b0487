#include "engine/ui/horizontal_layout_group.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace Torvane::Engine {

namespace {
float HorizontalFraction(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}
float VerticalFractionFromTop(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}
}  // namespace

void HorizontalLayoutGroup::SetLayout() {
    RectTransform* self = RectTransform::Of(&transform());
    if (!self) {
        Debug::LogError("HorizontalLayoutGroup on '{}': the object has no RectTransform", name());
        return;
    }
    // Two passes over the children instead of a list of them: the layout runs every frame
    // and must not allocate. The own rect is placed once; each child's size follows from it
    // (placing the children moves none of that).
    auto laidOut = [](Transform* child) -> RectTransform* {
        RectTransform* rt = RectTransform::Of(child);
        return rt && rt->gameObject().activeSelf() ? rt : nullptr;
    };
    const Rect area = self->rect();
    float total = 0.0f;
    bool first = true;
    for (Transform* child : self->children()) {
        RectTransform* rt = laidOut(child);
        if (!rt) continue;
        if (!first) total += spacing;
        total += rt->RectWithin(area).width;
        first = false;
    }
    const float innerWidth = area.width - static_cast<float>(padding.left + padding.right);
    const float innerHeight = area.height - static_cast<float>(padding.top + padding.bottom);
    float x = static_cast<float>(padding.left) + (innerWidth - total) * HorizontalFraction(childAlignment);
    for (Transform* child : self->children()) {
        RectTransform* rt = laidOut(child);
        if (!rt) continue;
        // Size first: under the new anchors a stretched child keeps its current size.
        const Vector2 size = rt->RectWithin(area).size();
        rt->SetAnchors({0.0f, 1.0f});
        rt->sizeDelta = size;
        const float fromTop = static_cast<float>(padding.top) + (innerHeight - size.y) * VerticalFractionFromTop(childAlignment);
        rt->anchoredPosition = {x + rt->pivot.x * size.x, -fromTop - (1.0f - rt->pivot.y) * size.y};
        x += size.x + spacing;
    }
}

}  // namespace Torvane::Engine
