/*
 * Routes Show and Hide through the virtual SetCanvasEnabled, so a subclass that overrides it
 * changes both.
 */
#include "core/ui_layout.h"

#include "engine/ui/canvas.h"
#include "engine/core/debug.h"

namespace Torvane::Core {

void UILayout::Show() { SetCanvasEnabled(true); }

void UILayout::Hide() { SetCanvasEnabled(false); }

void UILayout::SetCanvasEnabled(bool enabled) {
    Engine::Canvas* target = canvas.Get();
    // Covers both a canvas never assigned and one since destroyed.
    if (!target) {
        Engine::Debug::LogError("UILayout '{}': canvas is not set", name());
        return;
    }
    target->SetEnabled(enabled);
}

}  // namespace Torvane::Core
