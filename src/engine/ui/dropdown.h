#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace Torvane::Engine {

class GameObject;
class Image;
class Text;
struct Sprite;

/// A caption showing the chosen option and a list that opens on click. The list is a
/// child object authored with the dropdown (`list`), shown while expanded; its items
/// call Select. `OnValueChanged` is raised with the new index when the value changes,
/// except through SetValueWithoutNotify.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<const Sprite> image;
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Ref<GameObject> list;

    Event<int> OnValueChanged;
    Event<> OnShow;
    Event<> OnHide;

    int value() const { return value_; }
    /// 0 <= index < number of options (0 with no options); others are rejected.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    /// Shows the current option in the caption.
    void RefreshShownValue();

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide();
    /// Chooses an option from the open list: sets the value, then closes the list.
    void Select(int index);

    void Awake() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void CheckIndex(int index) const;

    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace Torvane::Engine
