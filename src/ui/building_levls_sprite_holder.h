#pragma once

#include <memory>

#include "engine/core/behaviour.h"

namespace Torvane::Engine {
struct Sprite;
}

namespace Torvane {

/// The crown sprites of the battle, registered in the battle's registry when created.
class BuildingLevlsSpriteHolder : public Engine::Behaviour {
public:
    std::shared_ptr<const Engine::Sprite> crownOff;
    std::shared_ptr<const Engine::Sprite> crownOn;
    std::shared_ptr<const Engine::Sprite> bigCrown;

    void Awake() override;
};

}  // namespace Torvane
