/*
 * Small helpers that interface templates are assembled from: they register sprites and create
 * child objects carrying an image or a label. AddImage and AddLabel chain the others, making the
 * child, adding the graphic and then placing its rect. A sprite has to be registered before an
 * image is made from it, because its name is resolved at that moment.
 */
#include "content/prefabs/ui_parts.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"

namespace Torvane::Content::UiParts {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::Sprite;
using Engine::Text;
using Engine::Vector2;

void Register(Sprite sprite) {
    if (!Engine::SpriteRegistry::Contains(sprite.name)) Engine::SpriteRegistry::Register(std::move(sprite));
}

Sprite MakeSprite(std::string name, Engine::SpriteShape shape, Color fill, Color outline, std::string glyph,
                  Vector2 size, Color glyphColor) {
    Sprite s;
    s.name = std::move(name);
    s.shape = shape;
    s.fill = fill;
    s.outline = outline;
    s.glyph = std::move(glyph);
    s.glyphColor = glyphColor;
    s.size = size;
    return s;
}

GameObject& Child(GameObject& parent, const char* name) {
    GameObject& child = Engine::World::CreateGameObject(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 size, Vector2 offset, Vector2 pivot) {
    // An object that already has a rect transform keeps it, so placing it again just overwrites
    // the layout values.
    auto* rect = dynamic_cast<RectTransform*>(&object.transform());
    if (!rect) rect = &object.AddComponent<RectTransform>();
    // With the anchors at one point the rect does not stretch with its parent, so sizeDelta is the
    // full size: {120, 16} is 120 wide and 16 high.
    rect->SetAnchors(anchor);
    rect->pivot = pivot;
    rect->sizeDelta = size;
    // Measured from the anchor to the pivot, so a different pivot shifts the rect even with the
    // same offset.
    rect->anchoredPosition = offset;
    return *rect;
}

Image& ImageOn(GameObject& object, const char* sprite, bool raycast) {
    Image& image = object.AddComponent<Image>();
    image.sprite = Engine::SpriteRegistry::Find(sprite);
    image.raycastTarget = raycast;
    return image;
}

Image& AddImage(GameObject& parent, const char* name, const char* sprite, Vector2 anchor, Vector2 size, Vector2 offset,
                bool raycast) {
    GameObject& object = Child(parent, name);
    Image& image = ImageOn(object, sprite, raycast);
    Place(object, anchor, size, offset);
    return image;
}

Text& AddLabel(GameObject& parent, const char* name, int fontSize, Vector2 anchor, Vector2 size, Vector2 offset,
               Engine::TextAnchor alignment) {
    GameObject& object = Child(parent, name);
    Text& label = object.AddComponent<Text>();
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = Color::white();
    label.raycastTarget = false;
    Place(object, anchor, size, offset);
    return label;
}

}  // namespace Torvane::Content::UiParts
