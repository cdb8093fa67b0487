/*
 * Passes each event to one process-wide callback, or to the debug log while that callback is
 * empty, as it is at start-up.
 */
#include "analytics/analytics_service.h"

#include "engine/core/debug.h"

namespace Torvane {

namespace {
AnalyticsService::Sink& CurrentSink() {
    // Built on first use, so a sink set during another file's static initialisation is not lost.
    static AnalyticsService::Sink sink;
    return sink;
}
}  // namespace

void AnalyticsService::SendEvent(std::string_view eventName) {
    if (CurrentSink()) {
        CurrentSink()(eventName);
        return;
    }
    Engine::Debug::Log("analytics event: {}", eventName);
}

void AnalyticsService::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void AnalyticsService::Reset() { CurrentSink() = nullptr; }

}  // namespace Torvane
