#pragma once

namespace Torvane::Content {

/// Registers every scene of the game with the engine, the launch scene first (build index 0),
/// the main menu second (index 1, the one the loading screen opens).
void RegisterScenes();

/// Campaign levels that have a scene ("PVE1" .. "PVE<count>").
inline constexpr int kCampaignLevelCount = 20;

}  // namespace Torvane::Content
