/*
 * Moves three records between preference keys and typed structs as JSON text. The public getters
 * and savers differ only in key and type, and all pass through the private Read and Write
 * templates. A failed parse goes through KeepOriginal before Read reports no value, so a later
 * save can replace the main key without losing the old text. No record is cached here: every get
 * parses the stored text afresh.
 */
#include "progression/player_progress_service.h"

#include "engine/core/debug.h"
#include "engine/storage/json_utility.h"
#include "engine/storage/player_prefs.h"

namespace Torvane::Services {

using Engine::PlayerPrefs;

template <class T>
std::optional<T> PlayerProgressService::Read(const std::string& key) const {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    T record;
    std::string fault;
    // A failed parse drops `record` whole, so the caller never receives a half-filled one.
    if (Engine::JsonUtility::TryFromJson(PlayerPrefs::GetString(key), record, &fault)) return record;
    const std::string backup = KeepOriginal(key);
    Engine::Debug::LogError(
        "PlayerProgressService: the stored \"{}\" is unreadable ({}); starting it from the defaults, the original "
        "text is kept under \"{}\"",
        key, fault, backup);
    return std::nullopt;
}

template <class T>
void PlayerProgressService::Write(const std::string& key, const T& record) const {
    PlayerPrefs::SetString(key, Engine::JsonUtility::ToJson(record));
}

std::optional<Warleaders::UserBuildingsAsset> PlayerProgressService::GetUserBuildings() const {
    return Read<Warleaders::UserBuildingsAsset>(buildingsKey);
}

std::optional<Warleaders::UserUnitsAsset> PlayerProgressService::GetUserUnits() const {
    return Read<Warleaders::UserUnitsAsset>(unitsKey);
}

std::optional<Warleaders::WarleadersData> PlayerProgressService::GetWarleaders() const {
    return Read<Warleaders::WarleadersData>(warleaderKey);
}

void PlayerProgressService::SaveBuildings(const Warleaders::UserBuildingsAsset& buildings) const {
    Write(buildingsKey, buildings);
}

void PlayerProgressService::SaveUnits(const Warleaders::UserUnitsAsset& units) const { Write(unitsKey, units); }

void PlayerProgressService::SaveWarleaders(const Warleaders::WarleadersData& warleaders) const {
    Write(warleaderKey, warleaders);
}

std::string PlayerProgressService::KeepOriginal(std::string_view key) const {
    if (!PlayerPrefs::HasKey(key)) return {};
    // A key holding an integer reads as an empty string; keep its number instead.
    std::string text = PlayerPrefs::GetString(key, "\x01");
    if (text == "\x01") text = std::to_string(PlayerPrefs::GetInt(key));
    const std::string base = std::string(key) + ".unreadable";
    // Takes the first free name. With text A under "user_units.unreadable", a different text B
    // goes to "user_units.unreadable.2".
    for (int n = 1;; ++n) {
        const std::string backup = n == 1 ? base : base + "." + std::to_string(n);
        if (!PlayerPrefs::HasKey(backup)) {
            PlayerPrefs::SetString(backup, text);
            return backup;
        }
        // Read leaves the bad text under its own key, so without this match every further read
        // would add another backup.
        if (PlayerPrefs::GetString(backup) == text) return backup;
    }
}

}  // namespace Torvane::Services
