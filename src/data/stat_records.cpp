/*
 * Reads stats, modifiers and abilities embedded in configuration assets; an ability's list is made
 * of modifier records.
 */
#include "data/stat_records.h"

namespace Torvane {

void ReadAssetRecord(Engine::AssetReader& reader, Stat& stat) {
    reader.Required("Type", stat.Type);
    reader.Required("Value", stat.Value);
    // Must follow both reads, so that Init works from the record's values, not the defaults.
    stat.Init();
}

void ReadAssetRecord(Engine::AssetReader& reader, StatModifier& modifier) {
    reader.Required("statType", modifier.statType);
    reader.Required("modifierType", modifier.modifierType);
    reader.Required("value", modifier.value);
}

void ReadAssetRecord(Engine::AssetReader& reader, Ability& ability) {
    reader.Optional("modifiers", ability.modifiers);
    reader.Optional("isActive", ability.isActive);
}

}  // namespace Torvane
