#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/math/vector2.h"

namespace Torvane::Engine {
class GameObject;
class Image;
class Text;
}  // namespace Torvane::Engine

/// Building blocks the interface templates share: sprites drawn from shapes, child objects
/// placed on their parent's rect, images and labels.
namespace Torvane::Content::UiParts {

/// Registers the sprite unless one of that name is there already (the first build wins).
void Register(Engine::Sprite sprite);
Engine::Sprite MakeSprite(std::string name, Engine::SpriteShape shape, Engine::Color fill, Engine::Color outline,
                          std::string glyph = {}, Engine::Vector2 size = {64.0f, 64.0f},
                          Engine::Color glyphColor = Engine::Color::white());

Engine::GameObject& Child(Engine::GameObject& parent, const char* name);
/// Anchors the object at one point of its parent's rect (a rect transform is added if it has none).
Engine::RectTransform& Place(Engine::GameObject& object, Engine::Vector2 anchor, Engine::Vector2 size,
                             Engine::Vector2 offset = {}, Engine::Vector2 pivot = {0.5f, 0.5f});
/// An image of the registered sprite on the object itself.
Engine::Image& ImageOn(Engine::GameObject& object, const char* sprite, bool raycast);
/// A placed child showing the registered sprite.
Engine::Image& AddImage(Engine::GameObject& parent, const char* name, const char* sprite, Engine::Vector2 anchor,
                        Engine::Vector2 size, Engine::Vector2 offset = {}, bool raycast = false);
/// A placed child with white text that takes no presses.
Engine::Text& AddLabel(Engine::GameObject& parent, const char* name, int fontSize, Engine::Vector2 anchor,
                       Engine::Vector2 size, Engine::Vector2 offset = {},
                       Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);

}  // namespace Torvane::Content::UiParts
