#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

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

    /// Opens a web link with the platform; the front end installs how (none when headless).
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);
    /// Hands `url` to the installed opener; false, with the link logged, when there is none,
    /// the opener fails or `url` is empty.
    static bool OpenURL(std::string_view url);

    /// Back to the start state (tests): no data folder override, no listeners, no quit
    /// request, no link opener.
    static void Reset();
};

}  // namespace Torvane::Engine
