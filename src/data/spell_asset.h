#pragma once

#include <string>

#include "data/race.h"
#include "data/spell_type.h"
#include "engine/storage/asset_database.h"

namespace Torvane {

/// A spell as the spell panel offers it; stored inside other assets, or as an asset of its own.
struct SpellAsset {
    std::string PointerTexture;  // texture name of the aiming marker
    std::string Icon;            // sprite name
    std::string Spell;           // prefab name of the spell's template, "Spell/Meteor"
    Torvane::Race Race = Torvane::Race::None;
    Data::SpellType SpellType = Data::SpellType::Arrows;
};

inline void ReadAssetRecord(Engine::AssetReader& reader, SpellAsset& spell) {
    reader.Required("PointerTexture", spell.PointerTexture);
    reader.Required("Icon", spell.Icon);
    reader.Required("Spell", spell.Spell);
    reader.Required("Race", spell.Race);
    reader.Required("SpellType", spell.SpellType);
}

}  // namespace Torvane
