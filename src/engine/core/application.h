#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace Torvane::Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class ApplicationNotification { Pause, Focus, Quit };

/// The running application: its data folder, version, network state and the pause, focus and
/// quit notifications the front end reports.
class Application {
public:
    /// `state` is the paused or focused flag; true for Quit.
    using NotificationListener = std::function<void(ApplicationNotification what, bool state)>;
    using ListenerId = std::uint64_t;

    /// The folder for the player's data, created on first use: the folder set with
    /// SetPersistentDataPath, else $TORVANE_DATA_DIR, else $XDG_DATA_HOME/torvane, else
    /// ~/.local/share/torvane.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path dir);

    static std::string version();

    /// Reported by the platform; LAN until something says otherwise.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    /// Opens `url` with the platform (the front end's opener, a browser for a web link).
    /// False, with the reason logged, when there is no opener or it failed.
    static bool OpenURL(const std::string& url);
    /// What OpenURL uses; the front end sets one. Empty: none.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);

    /// Asks the main loop to stop after the current frame.
    static void Quit();
    /// Quits with an exit status for the process: a start that failed quits with non-zero.
    /// The first non-zero status given stays.
    static void Quit(int exitCode);
    static bool IsQuitRequested();
    static int exitCode();

    /// Called by the front end; deliver to the listeners in registration order.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();

    static ListenerId AddNotificationListener(NotificationListener listener);
    static void RemoveNotificationListener(ListenerId id);

    /// Back to the start state (tests): no data folder override, no listeners, no quit request,
    /// no URL opener.
    static void Reset();
};

}  // namespace Torvane::Engine
