/*
 * Stores sprites under unique names, in one registry shared by the whole program and in separate
 * atlases. Both search linearly in insertion order and throw before storing anything, so a
 * rejected sprite leaves them unchanged.
 */
#include "engine/ui/sprite.h"

#include <stdexcept>

#include <fmt/format.h>

namespace Torvane::Engine {

namespace {
// Built on first use, so registering from another file's static initialiser works whatever the
// initialisation order.
std::vector<std::shared_ptr<const Sprite>>& Sprites() {
    static std::vector<std::shared_ptr<const Sprite>> sprites;
    return sprites;
}
}  // namespace

std::shared_ptr<const Sprite> SpriteRegistry::Register(Sprite sprite) {
    if (sprite.name.empty()) throw std::invalid_argument("SpriteRegistry::Register: sprite name is empty");
    if (Find(sprite.name))
        throw std::invalid_argument(fmt::format("SpriteRegistry::Register: sprite '{}' is already registered", sprite.name));
    auto stored = std::make_shared<const Sprite>(std::move(sprite));
    Sprites().push_back(stored);
    return stored;
}

std::shared_ptr<const Sprite> SpriteRegistry::Find(std::string_view name) {
    for (const auto& sprite : Sprites())
        if (sprite->name == name) return sprite;
    return nullptr;
}

// This is the live list, not a copy: a Register or Clear during iteration can invalidate the
// caller's iterators.
const std::vector<std::shared_ptr<const Sprite>>& SpriteRegistry::All() { return Sprites(); }

// Drops only the registry's own references; a sprite still held elsewhere, such as by an atlas,
// lives on.
void SpriteRegistry::Clear() { Sprites().clear(); }

void SpriteAtlas::Add(std::shared_ptr<const Sprite> sprite) {
    if (!sprite) throw std::invalid_argument(fmt::format("SpriteAtlas '{}': sprite is null", name));
    if (GetSprite(sprite->name))
        throw std::invalid_argument(fmt::format("SpriteAtlas '{}': sprite '{}' is already in the atlas", name, sprite->name));
    sprites.push_back(std::move(sprite));
}

std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    for (const auto& sprite : sprites)
        if (sprite->name == spriteName) return sprite;
    return nullptr;
}

}  // namespace Torvane::Engine
