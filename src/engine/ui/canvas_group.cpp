/*
 * Passes a change in a group's state down to the selectables below it, and decides whether an
 * object may be used by climbing from that object to the root.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"

namespace Torvane::Engine {

void CanvasGroup::SetInteractable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    NotifySelectables();
}

void CanvasGroup::OnEnable() { NotifySelectables(); }

void CanvasGroup::OnDisable() { NotifySelectables(); }

void CanvasGroup::NotifySelectables() {
    for (Selectable* s : GetComponentsInChildren<Selectable>(true)) s->UpdateVisualState();
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    // The object itself is included, and one enabled, non-interactable group on the way is enough
    // to refuse.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (const auto* group = c->As<const CanvasGroup>();
                group && group->enabled() && !group->interactable())
                return false;
    return true;
}

}  // namespace Torvane::Engine
