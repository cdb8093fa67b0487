/*
 * Flips a stored value on click, shows it through the mark graphic and tells listeners about real
 * changes.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace Torvane::Engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    // Raised last, so listeners already find the new value and the updated mark.
    OnValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowState();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::ShowState() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn_);
}

}  // namespace Torvane::Engine
