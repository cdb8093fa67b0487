#pragma once

#include <filesystem>

namespace Torvane::Content {

/// Registers every scene of the game with the engine, the launch scene first (build index 0),
/// the main menu second (index 1, the one the loading screen opens).
void RegisterScenes();

/// What the executable does before any scene, for tests and benchmarks: registers the
/// battle prefabs, loads the configuration assets under `assetsRoot` (their kinds bound to
/// the game's classes) and registers the scenes. True when the assets loaded without fault.
bool PrepareGameData(const std::filesystem::path& assetsRoot);

/// Campaign levels that have a scene ("PVE1" .. "PVE<count>").
inline constexpr int kCampaignLevelCount = 20;

}  // namespace Torvane::Content
