#pragma once

#include <memory>
#include <string>

#include "engine/core/behaviour.h"

namespace Torvane::Engine {
class SpriteAtlas;
}

namespace Torvane {

/// Gives its object's image, before the first frame, the sprite named `sprite_name` from
/// `spriteAtlas`. A missing image, atlas or sprite is logged and the image keeps its sprite.
class SpriteAtlasScript : public Engine::Behaviour {
public:
    std::shared_ptr<const Engine::SpriteAtlas> spriteAtlas;
    std::string sprite_name;

    void Start() override;
};

}  // namespace Torvane
