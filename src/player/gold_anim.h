#pragma once

#include "engine/core/behaviour.h"

namespace Torvane::Engine {
class Text;
}

namespace Torvane {

/// The "+gold" label that floats over a building when it earns. Pooled; the gold manager
/// places it, and takes it back after a short while.
class GoldAnim : public Engine::Behaviour {
public:
    Engine::Text* text = nullptr;  ///< rich-text label, in this object's tree

    /// The label reads "+" and the amount; the object takes the tilt every gold label shares.
    void Init(int gold);
};

}  // namespace Torvane
