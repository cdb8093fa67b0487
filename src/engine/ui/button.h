#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace Torvane::Engine {

/// A push button: raises `OnClick` when the pointer is pressed and released over it
/// while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Torvane::Engine
