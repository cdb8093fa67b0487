#include "ui/warleader_window.h"

#include "engine/canvas_group.h"
#include "engine/debug.h"

namespace Torvane {

namespace {

void SetShown(Engine::CanvasGroup* group, bool shown) {
    group->alpha = shown ? 1.0f : 0.0f;
    group->SetBlocksRaycasts(shown);
    group->SetInteractable(shown);
}

}  // namespace

void WarleaderWindow::OnWindowOpen() {
    if (Engine::CanvasGroup* group = canvasGroup.Get())
        SetShown(group, true);
    else
        Engine::Debug::LogError("WarleaderWindow '{}': no canvasGroup; the window cannot be shown", name());
}

void WarleaderWindow::OnWindowClose() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) SetShown(group, false);
}

}  // namespace Torvane
