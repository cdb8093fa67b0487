#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Button;
}

namespace Torvane {

/// Quits the application when its button is pressed.
class ExitButton : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Button> btn;  // the object's own when unset

    void Awake() override;
    void OnDestroy() override;
    void OnPressed();
};

}  // namespace Torvane
