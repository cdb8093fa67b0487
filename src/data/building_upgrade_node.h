#pragma once

#include <vector>

#include "data/building_level_config.h"
#include "engine/storage/asset_database.h"

namespace Torvane::Config {

/// A level of a building's upgrade tree and the upgrades offered from it. Two or more
/// children are alternative branches. A value: copying copies the subtree.
struct BuildingUpgradeNode {
    BuildingLevelConfig Config;
    std::vector<BuildingUpgradeNode> Nodes;
};

void ReadAssetRecord(Engine::AssetReader& reader, BuildingUpgradeNode& node);
/// Resolves the level units of the subtree; `field` is the node's path.
void LinkUpgradeNode(Engine::AssetLinker& linker, const std::string& field, BuildingUpgradeNode& node);

}  // namespace Torvane::Config
