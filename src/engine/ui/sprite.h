#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace Torvane::Engine {

enum class SpriteShape {
    Rectangle,
    RoundedRectangle,
    Circle,
    Diamond,
    Triangle,
    Star,
};

/// A procedural image: a shape filled and outlined in colours, with an optional glyph
/// (a few characters) drawn in its middle. The front end rasterises it.
struct Sprite {
    std::string name{};
    SpriteShape shape = SpriteShape::Rectangle;
    Color fill = Color::white();
    Color outline = Color::clear();
    std::string glyph{};           // UTF-8, may be empty
    Color glyphColor = Color::black();
    Vector2 size{64.0f, 64.0f};    // native size in pixels
};

/// The named sprites of the game. Names are unique; content registers them once at start.
/// Registered sprites are never changed, so holders of a sprite keep a stable picture.
/// Not cleared by the engine reset (like scenes); tests call Clear.
class SpriteRegistry {
public:
    /// Adds the sprite and returns the stored copy. An empty or taken name is rejected
    /// (the existing sprite stays).
    static std::shared_ptr<const Sprite> Register(Sprite sprite);
    /// The sprite of that name, or null.
    static std::shared_ptr<const Sprite> Find(std::string_view name);
    static bool Contains(std::string_view name) { return Find(name) != nullptr; }
    /// Every sprite in registration order.
    static const std::vector<std::shared_ptr<const Sprite>>& All();
    static void Clear();
};

/// A named group of sprites, looked up by sprite name.
class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string atlasName) : name(std::move(atlasName)) {}

    std::string name{};

    /// Adds a sprite; null or a name already in the atlas is rejected.
    void Add(std::shared_ptr<const Sprite> sprite);
    /// The sprite of that name, or null.
    std::shared_ptr<const Sprite> GetSprite(std::string_view spriteName) const;
    int spriteCount() const { return static_cast<int>(sprites.size()); }

private:
    std::vector<std::shared_ptr<const Sprite>> sprites;
};

}  // namespace Torvane::Engine
