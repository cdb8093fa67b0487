/*
 * On start, looks up a sprite by name in the atlas and puts it on the Image of the same object.
 * The image, the atlas and the sprite are checked in turn, so the assignment is reached only when
 * all three exist.
 */
#include "ui/sprite_atlas_script.h"

#include "engine/core/debug.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace Torvane {

void SpriteAtlasScript::Start() {
    auto* image = GetComponent<Engine::Image>();
    if (!image) {
        Engine::Debug::LogError("SpriteAtlasScript on '{}': the object has no Image", name());
        return;
    }
    if (!spriteAtlas) {
        Engine::Debug::LogError("SpriteAtlasScript on '{}': spriteAtlas is not set", name());
        return;
    }
    std::shared_ptr<const Engine::Sprite> sprite = spriteAtlas->GetSprite(sprite_name);
    if (!sprite) {
        Engine::Debug::LogError("SpriteAtlasScript on '{}': sprite '{}' is not in atlas '{}'", name(), sprite_name,
                                spriteAtlas->name);
        return;
    }
    image->sprite = std::move(sprite);
}

}  // namespace Torvane
