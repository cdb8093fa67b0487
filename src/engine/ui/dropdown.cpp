/*
 * Keeps the chosen index, the caption and the list object in step. A choice goes through SetValue,
 * which checks the index, stores it, redraws the caption and only then raises the event; clicks on
 * the dropdown itself toggle the list.
 */
#include "engine/ui/dropdown.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Torvane::Engine {

void Dropdown::CheckIndex(int index) const {
    const int count = static_cast<int>(options.size());
    // Index 0 passes even with no options, the state a new dropdown starts in. With three options
    // 0 to 2 pass, while -1 and 3 throw.
    if (index == 0 || (index > 0 && index < count)) return;
    throw std::invalid_argument(
        fmt::format("Dropdown '{}': option {} does not exist (it has {} options)", name(), index, count));
}

void Dropdown::SetValue(int index) {
    CheckIndex(index);
    if (index == value_) return;
    SetValueWithoutNotify(index);
    OnValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    CheckIndex(index);
    value_ = index;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // options is public and may shrink after the value was set, so the index is checked again.
    const bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
    if (Text* caption = captionText.Get()) caption->SetText(has ? options[static_cast<std::size_t>(value_)].text : "");
    if (Image* image = captionImage.Get()) {
        image->sprite = has ? options[static_cast<std::size_t>(value_)].image : nullptr;
        image->SetEnabled(image->sprite != nullptr);
    }
}

void Dropdown::Show() {
    if (expanded_ || !isActiveAndEnabled() || !IsInteractable()) return;
    expanded_ = true;
    if (GameObject* l = list.Get()) l->SetActive(true);
    OnShow.Invoke();
}

void Dropdown::Hide() {
    if (!expanded_) return;
    expanded_ = false;
    if (GameObject* l = list.Get()) l->SetActive(false);
    OnHide.Invoke();
}

void Dropdown::Select(int index) {
    // A rejected index throws here, which leaves the list open.
    SetValue(index);
    Hide();
}

void Dropdown::Awake() {
    Selectable::Awake();
    if (GameObject* l = list.Get()) l->SetActive(false);
    RefreshShownValue();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (expanded_)
        Hide();
    else
        Show();
}

}  // namespace Torvane::Engine
