#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "progression/user_buildings_asset.h"
#include "progression/user_units_asset.h"
#include "data/warleaders_data.h"

namespace Torvane::Services {

/// Reads and writes the player's three progress records in the preference store.
///
/// A stored text that does not parse reads as absent, so the caller falls back to its start
/// record; before that, the error is logged naming the key and the fault, and the text is
/// copied to a backup key (see KeepOriginal), so the fallback never destroys it.
class PlayerProgressService {
public:
    std::optional<Warleaders::UserBuildingsAsset> GetUserBuildings() const;
    std::optional<Warleaders::UserUnitsAsset> GetUserUnits() const;
    std::optional<Warleaders::WarleadersData> GetWarleaders() const;

    void SaveBuildings(const Warleaders::UserBuildingsAsset& buildings) const;
    void SaveUnits(const Warleaders::UserUnitsAsset& units) const;
    void SaveWarleaders(const Warleaders::WarleadersData& warleaders) const;

    /// Copies the text stored under `key` to "<key>.unreadable" (or "<key>.unreadable.2", .3, ...
    /// when that holds other text) and returns the backup key; empty when the key is absent.
    /// The same text is kept only once.
    std::string KeepOriginal(std::string_view key) const;

    const std::string& BuildingsKey() const { return buildingsKey; }
    const std::string& WarleaderKey() const { return warleaderKey; }
    const std::string& UnitsKey() const { return unitsKey; }

private:
    template <class T>
    std::optional<T> Read(const std::string& key) const;
    template <class T>
    void Write(const std::string& key, const T& record) const;

    std::string buildingsKey = "user_buildings";
    std::string warleaderKey = "user_warleader";
    std::string unitsKey = "user_units";
};

}  // namespace Torvane::Services
