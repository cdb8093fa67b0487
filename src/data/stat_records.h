#pragma once

#include "engine/storage/asset_database.h"
#include "data/ability.h"
#include "data/stat.h"
#include "data/stat_modifier.h"

namespace Torvane {

// How stats, modifiers and abilities are written inside configuration assets:
// {"Type": "Health", "Value": 500}, {"statType": "Armor", "modifierType": "Increase", "value": 3},
// {"modifiers": [...], "isActive": true}.
void ReadAssetRecord(Engine::AssetReader& reader, Stat& stat);
void ReadAssetRecord(Engine::AssetReader& reader, StatModifier& modifier);
void ReadAssetRecord(Engine::AssetReader& reader, Ability& ability);

}  // namespace Torvane
