#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace Torvane::Engine {
class Projector;
}

namespace Torvane {

/// The ground marker of the spell being aimed: a projected ring of the spell's size.
class SpellPointer : public Engine::Behaviour {
public:
    Engine::Projector* projector = nullptr;  // editor, in this object's tree
    float sizeMultiplyer = 20.0f;            // degrees of the projection per world unit of radius

    /// Projects `pointerTexture` with a cone of sizeMultiplyer x size degrees.
    void SetSize(float size, const std::string& pointerTexture);
};

}  // namespace Torvane
