/*
 * Moves the player's settings between memory and the preference store, holding them to their
 * ranges both ways. Load passes each key through ReadInt, which swaps a bad value for its default,
 * while Save writes a clamped copy and leaves the object as it was. Booleans travel as 0 or 1.
 */
#include "core/game_settings.h"

#include <algorithm>
#include <climits>

#include "engine/core/debug.h"
#include "engine/storage/player_prefs.h"

namespace Torvane::Core {

namespace {

int ReadInt(std::string_view key, int fallback, int min, int max) {
    using Engine::PlayerPrefs;
    // An absent key takes the fallback without a log line.
    if (!PlayerPrefs::HasKey(key)) return fallback;
    // A key stored as a string reads as the default given.
    const int value = PlayerPrefs::GetInt(key, INT_MIN);
    if (value == INT_MIN || value < min || value > max) {
        Engine::Debug::LogError("Settings: the stored '{}' is not a whole number from {} to {}; using {}", key, min,
                                max, fallback);
        return fallback;
    }
    return value;
}

}  // namespace

GameSettings GameSettings::Load() {
    const GameSettings defaults;
    GameSettings s;
    s.musicVolume = ReadInt(kMusicVolumeKey, defaults.musicVolume, 0, 100);
    s.soundVolume = ReadInt(kSoundVolumeKey, defaults.soundVolume, 0, 100);
    s.uiScale = ReadInt(kUiScaleKey, defaults.uiScale, kMinUiScale, kMaxUiScale);
    s.colourSafeSides = ReadInt(kColourSafeKey, defaults.colourSafeSides ? 1 : 0, 0, 1) == 1;
    s.showFrameStats = ReadInt(kFrameStatsKey, defaults.showFrameStats ? 1 : 0, 0, 1) == 1;
    return s;
}

// Pulls a value to its nearest bound, where Load falls back to the default: a uiScale of 200
// becomes 150 here, but a stored 200 loads as 100.
GameSettings GameSettings::Clamped() const {
    GameSettings s = *this;
    s.musicVolume = std::clamp(s.musicVolume, 0, 100);
    s.soundVolume = std::clamp(s.soundVolume, 0, 100);
    s.uiScale = std::clamp(s.uiScale, kMinUiScale, kMaxUiScale);
    return s;
}

bool GameSettings::Save() const {
    using Engine::PlayerPrefs;
    const GameSettings s = Clamped();
    bool ok = PlayerPrefs::SetInt(kMusicVolumeKey, s.musicVolume);
    // The write stands left of && so that it runs even after an earlier one failed; ok stays false
    // from the first failure on.
    ok = PlayerPrefs::SetInt(kSoundVolumeKey, s.soundVolume) && ok;
    ok = PlayerPrefs::SetInt(kUiScaleKey, s.uiScale) && ok;
    ok = PlayerPrefs::SetInt(kColourSafeKey, s.colourSafeSides ? 1 : 0) && ok;
    ok = PlayerPrefs::SetInt(kFrameStatsKey, s.showFrameStats ? 1 : 0) && ok;
    return ok;
}

}  // namespace Torvane::Core
