/*
 * Writes log lines to stderr and, while capturing is on, records them too. Echo and capture are
 * independent switches in one state shared under a mutex, so output can be silenced and still
 * inspected. The search methods work on copies of the entries, so the lock is held only while
 * copying.
 */
#include "engine/core/debug.h"

#include <cstdio>
#include <mutex>

namespace Torvane::Engine {

namespace {
struct LogState {
    std::mutex mutex;
    bool echo = true;
    bool capturing = false;
    std::vector<LogEntry> captured;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.capturing) s.captured.push_back({level, std::string(text)});
    if (s.echo) {
        // A string_view need not end in a null character, so the length is passed along with the
        // pointer.
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "[error] " : "", static_cast<int>(text.size()),
                     text.data());
    }
}
}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Message, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

// Entries live in the shared state, not in this object: a new capture starts from an empty list
// and discards whatever had been collected.
LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().capturing = true;
    State().captured.clear();
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    State().capturing = false;
    State().captured.clear();
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(State().mutex);
    return State().captured;
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (const auto& e : Entries())
        if (e.level == LogLevel::Error) out.push_back(e.text);
    return out;
}

bool LogCapture::HasError(std::string_view fragment) const {
    // An empty fragment is found in every text, so it matches as soon as one error has been
    // captured.
    for (const auto& e : Errors())
        if (e.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Has(std::string_view fragment) const {
    for (const auto& e : Entries())
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    State().captured.clear();
}

}  // namespace Torvane::Engine
