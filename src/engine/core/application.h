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

    /// Asks the main loop to stop after the current frame.
    static void Quit();
    static bool IsQuitRequested();

    /// Called by the front end; deliver to the listeners in registration order.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();

    static ListenerId AddNotificationListener(NotificationListener listener);
    static void RemoveNotificationListener(ListenerId id);

    /// Back to the start state (tests): no data folder override, no listeners, no quit request.
    static void Reset();
};

}  // namespace Torvane::Engine
