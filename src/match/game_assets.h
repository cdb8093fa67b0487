#pragma once

#include <filesystem>

#include "engine/storage/asset_database.h"

namespace Torvane {

/// Registers every asset kind the game ships: the configuration assets of units,
/// buildings, races, castles, projectiles, effects and settings, the warleaders and the
/// award views.
void RegisterGameAssetKinds(Engine::AssetDatabase& database);

/// The game's configuration assets, loaded once at start and kept for the whole run.
class GameAssets {
public:
    static Engine::AssetDatabase& I();
    /// Registers the kinds (once) and loads every asset under `root`; every fault is logged
    /// with its file and field. True when nothing was wrong.
    static bool Load(const std::filesystem::path& root);
};

}  // namespace Torvane
