#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Torvane {

/// Sends named analytics events (no parameters) to the attribution service's sink.
/// Fire-and-forget: nothing waits for or checks the result.
class AnalyticsService {
public:
    using Sink = std::function<void(std::string_view eventName)>;

    static void SendEvent(std::string_view eventName);

    /// Replaces where events go; an empty sink restores the default, which logs each event.
    static void SetSink(Sink sink);
    static void Reset();
};

}  // namespace Torvane
