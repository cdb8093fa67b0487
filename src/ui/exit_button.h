#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"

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
