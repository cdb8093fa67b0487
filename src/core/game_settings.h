#pragma once

#include <string_view>

namespace Torvane::Core {

/// The player's comfort settings, kept in the preference store, one key each. A stored value
/// of the wrong type or out of its range reads as its default, with a log line naming the key.
struct GameSettings {
    static constexpr std::string_view kMusicVolumeKey = "SettingsMusicVolume";  // int 0..100 %
    static constexpr std::string_view kSoundVolumeKey = "SettingsSoundVolume";  // int 0..100 %
    static constexpr std::string_view kUiScaleKey = "SettingsUiScale";          // int 75..150 %
    static constexpr std::string_view kColourSafeKey = "SettingsColourSafeSides";  // int 0/1
    static constexpr std::string_view kFrameStatsKey = "SettingsShowFrameStats";   // int 0/1

    static constexpr int kMinUiScale = 75;
    static constexpr int kMaxUiScale = 150;

    int musicVolume = 80;
    int soundVolume = 100;
    int uiScale = 100;
    bool colourSafeSides = false;
    bool showFrameStats = false;

    bool operator==(const GameSettings&) const = default;

    static GameSettings Load();
    /// Writes every key (each write is its own transaction); false when one failed.
    bool Save() const;
    /// The values clamped into their ranges.
    GameSettings Clamped() const;
};

}  // namespace Torvane::Core
