#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane {

/// One analytics event as the local sink records it.
struct AnalyticsRecord {
    std::string eventName;
    std::string localTime;             // ISO 8601 local time, "2024-01-01T12:00:00"
    double realtimeSinceStartup = 0;   // seconds on the engine clock

    bool operator==(const AnalyticsRecord&) const = default;
};

/// The local stand-in for the attribution service: every event becomes one JSON line
/// {"time": ..., "realtimeSinceStartup": ..., "event": ...} appended to a file, and is also
/// kept in memory. Lines are written with one append through a descriptor opened with
/// O_APPEND, so a killed process keeps every line whose Append returned; only a line cut
/// off mid-write can be torn, and the next run starts on a fresh line after it. The file is
/// not flushed to disk per line (a flush costs a frame's time): a power loss may drop the
/// last lines, never earlier ones.
class AnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    /// Opens (creating if needed) the file for appending. When it cannot be opened an
    /// error naming the path is logged and events are kept in memory only.
    explicit AnalyticsLog(std::filesystem::path file);
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    /// Records the event under its name, unchanged, stamped with the local time and the
    /// engine's realtimeSinceStartup. A failed write is logged with the path; the event is
    /// still kept in memory.
    void Append(std::string_view eventName);

    /// The events of this log's lifetime, in order.
    const std::vector<AnalyticsRecord>& Events() const { return events; }
    const std::filesystem::path& FilePath() const { return file; }
    bool IsWritingToFile() const { return fd >= 0; }

    /// Every readable record of a log file, in order. A line that is not an event record
    /// (a torn line from a killed run, or damage) is skipped with an error naming the file
    /// and the line number. A missing file reads as empty.
    static std::vector<AnalyticsRecord> ReadFile(const std::filesystem::path& file);

private:
    std::filesystem::path file;
    int fd = -1;
    std::vector<AnalyticsRecord> events;
};

/// Installs a fresh AnalyticsLog on <persistent data folder>/analytics.jsonl as the
/// AnalyticsService sink, replacing any earlier sink, and returns it. The sink owns the
/// log: AnalyticsService::Reset or the next install closes it.
std::shared_ptr<AnalyticsLog> InstallAnalytics();

}  // namespace Torvane
