/*
 * Puts a spell's icon and shape on two images and tints both together; either image may be unset
 * without affecting the other.
 */
#include "ui/spell_presenter.h"

#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace Torvane::UI {

void SpellPresenter::Init(std::shared_ptr<const Engine::Sprite> spellSprite,
                          std::shared_ptr<const Engine::Sprite> spellShapeSprite) {
    // The sprite was passed by value, so it can be moved into the image without another shared
    // pointer copy.
    if (Engine::Image* icon = spellIcon.Get(); icon && spellSprite) icon->sprite = std::move(spellSprite);
    if (Engine::Image* shape = spellShapeIcon.Get(); shape && spellShapeSprite)
        shape->sprite = std::move(spellShapeSprite);
}

void SpellPresenter::SetActive(bool active) {
    const Engine::Color tint = active ? Engine::Color::white() : disabledColor;
    if (Engine::Image* icon = spellIcon.Get()) icon->color = tint;
    if (Engine::Image* shape = spellShapeIcon.Get()) shape->color = tint;
}

}  // namespace Torvane::UI
