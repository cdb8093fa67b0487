#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Text;
}

namespace Torvane {

/// Shows the progress record's rating.
class RatingUI : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> ratingText;

    void Start() override;
};

}  // namespace Torvane
