#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace Torvane::Engine {

enum class LogLevel { Message, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

/// The console log: plain messages and errors, to stderr. Safe to call from any thread.
class Debug {
public:
    static void Log(std::string_view text);
    static void LogError(std::string_view text);

    template <typename... Args>
    static void Log(fmt::format_string<Args...> f, Args&&... args) {
        Log(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }
    template <typename... Args>
    static void LogError(fmt::format_string<Args...> f, Args&&... args) {
        LogError(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }

    /// Silences stderr output (tests turn it off; errors still reach the capture).
    static void SetEcho(bool echo);
};

/// Records every log entry while alive; for tests. Only one capture is active at a time.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Errors() const;
    /// True if some error contains `fragment`.
    bool HasError(std::string_view fragment) const;
    /// True if some entry (of any level) contains `fragment`.
    bool Has(std::string_view fragment) const;
    void Clear();
};

}  // namespace Torvane::Engine
