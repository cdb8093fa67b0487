#pragma once

#include "engine/core/behaviour.h"

namespace Torvane {

/// Start-up of the social-network service. This desktop game has none, so when created it
/// logs that and does nothing else.
class SocialSdkInit : public Engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace Torvane
