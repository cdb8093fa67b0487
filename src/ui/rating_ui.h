#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"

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
