#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace Torvane::Engine {

class Graphic;

/// An on/off switch. A click flips it; `OnValueChanged` is raised with the new value
/// whenever the value changes, except through SetIsOnWithoutNotify. The `graphic`
/// (the check mark) is enabled exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> OnValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void ShowState();

    bool isOn_ = false;
};

}  // namespace Torvane::Engine
