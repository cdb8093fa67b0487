/*
 * Logs one line on waking and keeps no state of its own.
 */
#include "analytics/social_sdk_init.h"

#include "engine/core/debug.h"

namespace Torvane {

void SocialSdkInit::Awake() {
    Engine::Debug::Log("SocialSdkInit: no social-network service on this platform; nothing is initialised");
}

}  // namespace Torvane
