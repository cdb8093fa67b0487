#pragma once

#include "engine/storage/asset_database.h"

namespace Torvane::Config {

/// Numbers of one spell as once authored; spells take theirs from the documents.
struct SpellConfig {
    int Damage = 0;
    int ManaCost = 0;
    int Radius = 0;
    int Delay = 0;
    int AttackDelay = 0;
};

/// Two spells' numbers; not read by the spells.
struct SpellsConfig {
    SpellConfig meteorSpell;
    SpellConfig lightnningSpell;
};

inline void ReadAssetRecord(Engine::AssetReader& reader, SpellConfig& spell) {
    reader.Required("Damage", spell.Damage);
    reader.Required("ManaCost", spell.ManaCost);
    reader.Required("Radius", spell.Radius);
    reader.Required("Delay", spell.Delay);
    reader.Required("AttackDelay", spell.AttackDelay);
}

inline void ReadAssetRecord(Engine::AssetReader& reader, SpellsConfig& config) {
    reader.Required("meteorSpell", config.meteorSpell);
    reader.Required("lightnningSpell", config.lightnningSpell);
}

}  // namespace Torvane::Config
