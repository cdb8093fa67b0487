/*
 * Logs at start-up that push tokens go unhandled, and does nothing more.
 */
#include "analytics/analytics_bootstrap.h"

#include "engine/core/debug.h"

namespace Torvane {

void AnalyticsBootstrap::Start() {
    Engine::Debug::Log("AnalyticsBootstrap: no messaging service on this platform; push tokens are not handled");
}

}  // namespace Torvane
