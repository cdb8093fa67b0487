#pragma once

#include "engine/core/behaviour.h"

namespace Torvane::Core {

/// Decides at start-up between the tutorial and the main menu.
class AppLauncher : public Engine::Behaviour {
public:
    void Start() override;
};

}  // namespace Torvane::Core
