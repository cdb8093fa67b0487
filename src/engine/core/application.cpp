/*
 * Holds the process-wide application state behind one mutex: the player's data folder, the
 * reported network reachability, the quit flag and the notification listeners. The data folder is
 * worked out on first request and remembered until a new override or Reset clears it.
 * Notifications end in Deliver, which calls the listeners with the mutex released so that they can
 * use this class themselves. Quit only raises a flag, which others have to poll.
 */
#include "engine/core/application.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace Torvane::Engine {

namespace fs = std::filesystem;

namespace {

struct ApplicationState {
    std::mutex mutex;
    fs::path overridePath;
    fs::path resolved;  // empty until first use
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool quitRequested = false;
    Application::ListenerId nextId = 1;
    std::vector<std::pair<Application::ListenerId, Application::NotificationListener>> listeners;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// An unset variable and an empty one look the same to the caller, so both fall through to the next
// choice.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The first choice that yields a path wins. The override and TORVANE_DATA_DIR are taken as they
// stand, while XDG_DATA_HOME=/srv/data gives /srv/data/torvane. The last resort is a relative
// path, so it depends on the working directory.
fs::path ResolveDataPath(const fs::path& overridePath) {
    if (!overridePath.empty()) return overridePath;
    if (std::string dir = Env("TORVANE_DATA_DIR"); !dir.empty()) return dir;
    // Relative XDG paths are invalid by the base-directory rules and ignored.
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return fs::path(xdg) / "torvane";
    std::string home = Env("HOME");
    if (home.empty()) {
        // Without HOME, the user database is asked for the home folder of the process's real user
        // id.
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (home.empty()) {
        Debug::LogError("Application: no home folder; keeping the player's data in \"torvane-data\"");
        return "torvane-data";
    }
    return fs::path(home) / ".local" / "share" / "torvane";
}

// Works from a snapshot, so a listener may add or remove listeners without deadlocking on the
// mutex or upsetting the loop. One added during delivery waits for the next notification.
void Deliver(ApplicationNotification what, bool flag) {
    std::vector<std::pair<Application::ListenerId, Application::NotificationListener>> snapshot;
    {
        std::lock_guard lock(State().mutex);
        snapshot = State().listeners;
    }
    for (auto& entry : snapshot) {
        const auto id = entry.first;  // a plain copy: lambdas may not capture structured bindings everywhere
        bool live;
        {
            // Checked anew before each call: if the first of two listeners removes the second, the
            // second is not called although the snapshot still holds it.
            std::lock_guard lock(State().mutex);
            const auto& current = State().listeners;
            live = std::any_of(current.begin(), current.end(), [id](const auto& e) { return e.first == id; });
        }
        if (live) entry.second(what, flag);
    }
}

}  // namespace

std::string Application::persistentDataPath() {
    std::lock_guard lock(State().mutex);
    ApplicationState& s = State();
    if (s.resolved.empty()) {
        s.resolved = ResolveDataPath(s.overridePath);
        std::error_code ec;
        // The error_code form reports a failure instead of throwing. The path is kept either way,
        // so a failure is logged once and not on each call.
        fs::create_directories(s.resolved, ec);
        if (ec) Debug::LogError("Application: cannot create the data folder \"{}\": {}", s.resolved.string(), ec.message());
    }
    return s.resolved.string();
}

void Application::SetPersistentDataPath(fs::path dir) {
    std::lock_guard lock(State().mutex);
    State().overridePath = std::move(dir);
    // Makes the next persistentDataPath call resolve again; an empty dir drops the override.
    State().resolved.clear();
}

// version() is in the generated version.cpp (cmake/version.cpp.in).

NetworkReachability Application::internetReachability() {
    std::lock_guard lock(State().mutex);
    return State().reachability;
}

void Application::SetInternetReachability(NetworkReachability reachability) {
    std::lock_guard lock(State().mutex);
    State().reachability = reachability;
}

void Application::Quit() {
    std::lock_guard lock(State().mutex);
    State().quitRequested = true;
}

bool Application::IsQuitRequested() {
    std::lock_guard lock(State().mutex);
    return State().quitRequested;
}

// The scene's behaviours hear it first, then the listeners.
void Application::NotifyPause(bool paused) {
    World::SendApplicationPause(paused);
    Deliver(ApplicationNotification::Pause, paused);
}
void Application::NotifyFocus(bool focused) {
    World::SendApplicationFocus(focused);
    Deliver(ApplicationNotification::Focus, focused);
}
void Application::NotifyQuit() {
    World::SendApplicationQuit();
    Deliver(ApplicationNotification::Quit, true);
}

Application::ListenerId Application::AddNotificationListener(NotificationListener listener) {
    if (!listener) throw std::invalid_argument("AddNotificationListener: listener is empty");
    std::lock_guard lock(State().mutex);
    ListenerId id = State().nextId++;
    State().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Application::RemoveNotificationListener(ListenerId id) {
    std::lock_guard lock(State().mutex);
    auto& listeners = State().listeners;
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [&](const auto& e) { return e.first == id; }),
                    listeners.end());
}

// nextId runs on, so an id handed out before the reset cannot remove a listener added after it.
void Application::Reset() {
    std::lock_guard lock(State().mutex);
    ApplicationState& s = State();
    s.overridePath.clear();
    s.resolved.clear();
    s.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    s.quitRequested = false;
    s.listeners.clear();
}

}  // namespace Torvane::Engine
