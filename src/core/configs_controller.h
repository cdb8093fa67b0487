#pragma once

#include "engine/core/behaviour.h"

namespace Torvane::Core {

/// Registers the effects configuration in the current state's registry when created.
class ConfigsController : public Engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace Torvane::Core
