#pragma once

#include "engine/core/behaviour.h"

namespace Torvane::Core {

/// Creates the global services the launch scene needs before anything else runs.
class AppDependenciesInstaller : public Engine::Behaviour {
public:
    void Start() override;
};

}  // namespace Torvane::Core
