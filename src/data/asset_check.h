#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/stat_type.h"
#include "data/unit_kind.h"
#include "engine/storage/asset_database.h"

namespace Torvane::Data {

struct AssetCheckOptions {
    std::filesystem::path assetsRoot = "assets";
    /// Also list what cannot be checked yet ("not checked: prefab Unit/Knight1").
    bool verbose = false;
    /// Also check that every prefab a configuration names is registered; the caller fills
    /// the prefab registry first.
    bool checkPrefabs = false;
    /// Registers the kinds to load; RegisterAssetKinds when empty. Systems with kinds of their
    /// own pass a function that registers those too.
    std::function<void(Engine::AssetDatabase&)> registerKinds;
};

/// What CheckAssets found and what it looked at.
struct AssetCheckResult {
    std::vector<Engine::AssetFault> faults;
    std::vector<std::string> summary;  // one line per thing checked; verbose notes too

    bool Ok() const { return faults.empty(); }
};

/// The stats every statistics document of a unit of this kind must give.
const std::vector<StatType>& RequiredStats(Config::UnitKind kind);

/// Loads every asset under the assets folder and checks them together with the unit
/// documents under the resource root: everything loads and links; every unit configuration
/// has a default statistics document, and it and every override for it give every stat the
/// kind needs; unit kinds agree with unit types; producing buildings name a unit on every
/// level and level numbers climb by one; building names collapse to their BuildingType;
/// every race has a name, its castle and a building set of at least three, and the race set
/// lists every race; talents of one kind change different stats; names are unique.
AssetCheckResult CheckAssets(const AssetCheckOptions& options = {});
/// The same checks on a database that is already loaded (its load faults included).
AssetCheckResult CheckAssets(const Engine::AssetDatabase& database, bool verbose = false, bool checkPrefabs = false);

}  // namespace Torvane::Data
