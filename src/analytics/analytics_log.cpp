/*
 * Turns event names into time-stamped records, writes each as a JSON line and then keeps it in
 * memory. InstallAnalytics creates the log and gives the analytics service a callback into Append.
 * The constructor mends an unfinished last line before the first Append; if the file cannot be
 * opened, fd stays negative and Append skips the writing. ReadFile needs no open log and reads
 * such lines back.
 */
#include "analytics/analytics_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "analytics/analytics_service.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/storage/files.h"
#include "engine/core/local_time.h"
#include "engine/core/time.h"

namespace Torvane {

namespace {
using Json = nlohmann::ordered_json;

std::string ErrnoText(int error) { return std::system_category().message(error); }

// A run killed mid-write leaves a line without its newline; ending it here keeps the next
// record from being glued onto it.
bool EndsWithNewlineOrEmpty(int fd) {
    struct stat info {};
    // An empty file counts as ended, otherwise it would begin with a blank line. A failed check
    // counts the same way, so nothing is added in doubt.
    if (::fstat(fd, &info) != 0 || info.st_size == 0) return true;
    char last = '\n';
    // Reads just the last byte: offset 119 in a file of 120 bytes.
    if (::pread(fd, &last, 1, info.st_size - 1) != 1) return true;
    return last == '\n';
}
}  // namespace

AnalyticsLog::AnalyticsLog(std::filesystem::path path) : file(std::move(path)) {
    // O_RDWR rather than O_WRONLY so the last byte can be checked; writes still go to the end.
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Engine::Debug::LogError("AnalyticsLog: cannot open \"{}\" for appending: {}; events are kept in memory only",
                                file.string(), ErrnoText(errno));
        return;
    }
    // The torn text becomes a line of its own, which ReadFile later reports and skips.
    if (!EndsWithNewlineOrEmpty(fd) && !Engine::Files::WriteFully(fd, "\n"))
        Engine::Debug::LogError("AnalyticsLog: cannot write to \"{}\": {}", file.string(), ErrnoText(errno));
}

AnalyticsLog::~AnalyticsLog() {
    if (fd >= 0) ::close(fd);
}

void AnalyticsLog::Append(std::string_view eventName) {
    // Built once, so the line in the file and the record in memory carry the same stamps.
    AnalyticsRecord record{std::string(eventName), Engine::LocalTime::Now().ToIso8601(),
                           static_cast<double>(Engine::Time::realtimeSinceStartup())};
    if (fd >= 0) {
        // The ordered JSON type keeps the keys in the order they are inserted here.
        Json line = Json::object();
        line["time"] = record.localTime;
        line["realtimeSinceStartup"] = record.realtimeSinceStartup;
        line["event"] = record.eventName;
        // Invalid UTF-8 in a name is replaced rather than refused: the event still counts.
        std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
        // Joined to the text before writing, so record and line end go out in one call. Line
        // breaks inside a name are escaped by the JSON dump and cannot split the record.
        text += '\n';
        if (!Engine::Files::WriteFully(fd, text))
            Engine::Debug::LogError("AnalyticsLog: cannot append event \"{}\" to \"{}\": {}", record.eventName,
                                    file.string(), ErrnoText(errno));
    }
    // Moved last, because the error message above still reads the name.
    events.push_back(std::move(record));
}

std::vector<AnalyticsRecord> AnalyticsLog::ReadFile(const std::filesystem::path& path) {
    std::vector<AnalyticsRecord> records;
    std::error_code ec;
    // With the error code overload a failed check does not throw; it reads as a missing file.
    if (!std::filesystem::exists(path, ec)) return records;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Engine::Debug::LogError("AnalyticsLog: cannot read \"{}\"", path.string());
        return records;
    }
    std::string line;
    // Counted in the loop header, so blank and skipped lines are included and the logged number
    // matches the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        // With exceptions turned off, bad JSON gives a discarded value, which fails the object
        // test below.
        Json value = Json::parse(line, nullptr, false);
        auto event = value.is_object() ? value.find("event") : value.end();
        if (!value.is_object() || event == value.end() || !event->is_string()) {
            Engine::Debug::LogError("AnalyticsLog: \"{}\" line {} is not an event record; skipped", path.string(),
                                    number);
            continue;
        }
        AnalyticsRecord record;
        record.eventName = event->get<std::string>();
        // Both stamps are optional: if absent or of the wrong type, the default stays and the
        // event is still returned.
        if (auto time = value.find("time"); time != value.end() && time->is_string())
            record.localTime = time->get<std::string>();
        if (auto real = value.find("realtimeSinceStartup"); real != value.end() && real->is_number())
            record.realtimeSinceStartup = real->get<double>();
        records.push_back(std::move(record));
    }
    return records;
}

std::shared_ptr<AnalyticsLog> InstallAnalytics() {
    auto log = std::make_shared<AnalyticsLog>(std::filesystem::path(Engine::Application::persistentDataPath()) /
                                              AnalyticsLog::kFileName);
    // The callback holds its own shared pointer, so the log outlives a caller that drops the
    // returned one.
    AnalyticsService::SetSink([log](std::string_view eventName) { log->Append(eventName); });
    return log;
}

}  // namespace Torvane
