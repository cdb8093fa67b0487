#pragma once

#include "engine/core/behaviour.h"

namespace Torvane {

/// Start-up of the mobile messaging service and its push tokens. This desktop game has no
/// messaging service, so before its first frame it logs that and does nothing else.
class AnalyticsBootstrap : public Engine::Behaviour {
public:
    void Start() override;
};

}  // namespace Torvane
