/*
 * Keeps a widget's pointer flags and turns them into a tint on its target graphic. Pointer events,
 * enabling and the interactable flag change the inputs, and UpdateVisualState then derives the
 * state afresh. Disabled outranks pressed, and pressed outranks highlighted, so a held widget
 * stays pressed when the pointer slides off it.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace Torvane::Engine {

void Selectable::SetInteractable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    // Without this, switching the widget back on before the release would bring the pressed look
    // back.
    if (!interactable) pointerDown_ = false;
    UpdateVisualState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() { UpdateVisualState(); }

void Selectable::OnDisable() {
    // A disabled component gets no pointer events, so an exit or release could be missed and leave
    // these flags set at the next enable.
    pointerInside_ = false;
    pointerDown_ = false;
    if (Graphic* graphic = targetGraphic.Get()) graphic->SetStateTint(Color::white());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateVisualState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateVisualState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press begun while not interactable is not remembered, so allowing interaction midway does
    // not show it as pressed.
    if (!IsInteractable()) return;
    pointerDown_ = true;
    UpdateVisualState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    UpdateVisualState();
}

void Selectable::UpdateVisualState() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    if (transition != SelectableTransition::ColorTint) {
        // White leaves the colour unchanged when multiplied in, which also wipes a tint left from
        // an earlier ColorTint setting.
        graphic->SetStateTint(Color::white());
        return;
    }
    switch (currentSelectionState()) {
        case SelectionState::Normal: graphic->SetStateTint(colors.normalColor); break;
        case SelectionState::Highlighted: graphic->SetStateTint(colors.highlightedColor); break;
        case SelectionState::Pressed: graphic->SetStateTint(colors.pressedColor); break;
        case SelectionState::Disabled: graphic->SetStateTint(colors.disabledColor); break;
    }
}

}  // namespace Torvane::Engine
