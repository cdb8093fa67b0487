/*
 * Shows and hides the window through its canvas group alone. The base versions are not called, so
 * the object's active flag is left untouched.
 */
#include "ui/warleader_window.h"

#include "engine/ui/canvas_group.h"
#include "engine/core/debug.h"

namespace Torvane {

namespace {
// The group must not be null; both callers check it.
void Show(Engine::CanvasGroup* group, bool shown) {
    group->alpha = shown ? 1.0f : 0.0f;
    group->SetBlocksRaycasts(shown);
    group->SetInteractable(shown);
}
}  // namespace

void WarleaderWindow::OnWindowOpen() {
    if (Engine::CanvasGroup* group = canvasGroup.Get())
        Show(group, true);
    else
        Engine::Debug::LogError("WarleaderWindow '{}': canvasGroup is not set", name());
}

void WarleaderWindow::OnWindowClose() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Show(group, false);
}

bool WarleaderWindow::IsShown() const {
    const Engine::CanvasGroup* group = canvasGroup.Get();
    // The alpha itself is the state, so there is no flag to keep in step; a missing group counts
    // as not shown.
    return group && group->alpha > 0.0f;
}

}  // namespace Torvane
