/*
 * Passes a pointer click on to OnClick while the button is usable.
 */
#include "engine/ui/button.h"

namespace Torvane::Engine {

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Invoke();
}

}  // namespace Torvane::Engine
