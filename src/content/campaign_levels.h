#pragma once

#include <vector>

#include "data/building_type.h"

namespace Torvane::Content {

/// One step of a level's computer script, as the scene builds it into PVEAIController.
struct LevelScriptStep {
    enum class Kind { Skip, Build, Upgrade };
    Kind kind = Kind::Skip;
    Config::BuildingType building = Config::BuildingType::Graveyard;  // Build: what (the Immortals' asset)
    int point = 0;        // Build, Upgrade: index into the level's build points
    int upgradeNode = 0;  // Upgrade: which child of the current level
};

/// What a campaign level's scene gives its computer side beyond the shared battlefield: the
/// gold it starts with on top of its warleader's, and its script. The waves are the level
/// document's. docs/balance.md ("Campaign levels") gives the intent of every level.
struct LevelDesign {
    int additionalGold = 0;
    std::vector<LevelScriptStep> steps;
};

/// Build points every level has: two rows of four in front of the enemy castle (as in the
/// duel), the row by the castle first, then the row towards the middle.
inline constexpr int kLevelBuildPoints = 8;

/// The design of level `level` (1..kCampaignLevelCount); throws std::invalid_argument outside.
const LevelDesign& CampaignLevelDesign(int level);

}  // namespace Torvane::Content
