/*
 * Builds the XML text of unit, spell, game and level documents and writes it below a resource
 * root, so a test can set up a valid folder tree and then break one piece of it. The builders
 * nest: SpawnXml text goes into WaveXml, and WaveXml text into LevelDoc. Arguments are pasted in
 * without escaping or checking, which is how tests get bad names and numbers into a document.
 */
#pragma once

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/spell_type.h"
#include "data/unit_type.h"
#include "engine/storage/xml_serializer.h"
#include "support/storage_fixture.h"

namespace Torvane::Data {

// Readable names in test failures.
inline void PrintTo(UnitType type, std::ostream* out) { *out << Engine::XmlSerializer::EnumName(type).value_or("?"); }
// Both overloads sit in the namespace of the enums because GoogleTest finds PrintTo by
// argument-dependent lookup.
inline void PrintTo(SpellType type, std::ostream* out) { *out << Engine::XmlSerializer::EnumName(type).value_or("?"); }

}  // namespace Torvane::Data

namespace Torvane::Testing {

// Small documents for fixtures, in the shape the designers write them.

inline std::string UnitDoc(std::string_view type, int cost, std::string_view stats = "") {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<UnitConfig>\n  <Cost>" + std::to_string(cost) +
                    "</Cost>\n  <UnitType>" + std::string(type) + "</UnitType>\n  <Stats>";
    // Empty `stats` selects the single Health stat, so passing "" does not give a document without
    // stats.
    if (stats.empty())
        s += "<Stat><StatType>Health</StatType><Value>100.0</Value></Stat>";
    else
        s += stats;
    return s + "</Stats>\n</UnitConfig>\n";
}

// The cooldown is text rather than a number so that tests can pass values such as "fast" or
// "1e999".
inline std::string SpellDoc(std::string_view type, int damage, std::string_view cooldown = "10.0") {
    return "<SpellConfig><SpellType>" + std::string(type) + "</SpellType><Range>4.0</Range><Damage>" +
           std::to_string(damage) + "</Damage><ManaCost>40</ManaCost><Cooldown>" + std::string(cooldown) +
           "</Cooldown><DamageDelay>0.5</DamageDelay><Duration>0.0</Duration></SpellConfig>";
}

// `inherited` is inserted right after the root's opening tag, ahead of the objectives.
inline std::string GameConfigDoc(std::string_view objective = "DestroyEnemyCastle", std::string_view inherited = "") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GameConfig>" + std::string(inherited) +
           "<Objectives><Objective><ObjectiveType>" + std::string(objective) +
           "</ObjectiveType><Value>0</Value></Objective></Objectives>"
           "<Restrictions><Restriction><RestrictionType>CastleDestroyed</RestrictionType><Value>0</Value>"
           "</Restriction></Restrictions></GameConfig>";
}

inline std::string SpawnXml(std::string_view type, std::string_view amount) {
    return "<UnitSpawn><UnitType>" + std::string(type) + "</UnitType><Amount>" + std::string(amount) +
           "</Amount><SpawnPointType>SpawnPointA</SpawnPointType></UnitSpawn>";
}

// Empty `spawns` stays empty here, unlike the defaults in LevelDoc, and gives a wave that sends no
// units.
inline std::string WaveXml(std::string_view spawns, std::string_view delay = "25.0") {
    return "<WaveEvent><UnitsSpawns>" + std::string(spawns) + "</UnitsSpawns><Delay>" + std::string(delay) +
           "</Delay></WaveEvent>";
}

inline std::string LevelDoc(std::string_view id, std::string_view waves = "", std::string_view buildings = "",
                            std::string_view inherited = "") {
    // An empty argument means one wave of five Skeleton1. To get a level with no waves, cut that
    // wave out of the finished text with Replaced.
    std::string w = waves.empty() ? WaveXml(SpawnXml("Skeleton1", "5")) : std::string(waves);
    std::string b = buildings.empty() ? "<Building>Tent</Building>" : std::string(buildings);
    return "<WavesLevelConfig>" + std::string(inherited) + "<LevelId>" + std::string(id) +
           "</LevelId><Objectives><Objective><ObjectiveType>AllWavesPathed</ObjectiveType><Value>0</Value>"
           "</Objective></Objectives><Restrictions /><Waves>" +
           w + "</Waves><Buildings>" + b +
           "</Buildings><Experience>80</Experience><RewardBuildings><RewardBuilding>AltarOfKings</RewardBuilding>"
           "</RewardBuildings><RewardUnits><RewardUnit>Knight2</RewardUnit></RewardUnits></WavesLevelConfig>";
}

/// `text` with the first `from` replaced by `to`.
inline std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    std::size_t at = text.find(from);
    // Throwing stops a test whose search text no longer occurs, which would otherwise run on an
    // unchanged document.
    if (at == std::string::npos) throw std::invalid_argument("Replaced: \"" + std::string(from) + "\" not found");
    return text.replace(at, from.size(), to);
}

/// Writes <root>/<resource path>.xml.
inline void WriteDoc(const std::filesystem::path& root, std::string_view path, const std::string& text) {
    WriteFile(root / (std::string(path) + ".xml"), text);
}

/// A complete, valid set of documents: both game configurations, `levels` levels, a default for
/// every unit and spell type, and no overrides.
inline void WriteCompleteSet(const std::filesystem::path& root, int levels = 2) {
    WriteDoc(root, "MainGameConfig/GameConfig", GameConfigDoc());
    WriteDoc(root, "TutorialConfig/GameConfig", GameConfigDoc());
    // Counting from 1 keeps file number and level id equal: `levels` = 2 gives Level1 with id 1
    // and Level2 with id 2.
    for (int i = 1; i <= levels; ++i)
        WriteDoc(root, "WaveGameConfig/Levels/Level" + std::to_string(i), LevelDoc(std::to_string(i)));
    // The file is named after the type it holds, and the cost is 10 plus the enum value, so a type
    // with value 3 costs 13.
    for (const auto& [name, value] : TorvaneXmlEnumNames(Data::UnitType{}).entries)
        WriteDoc(root, "UnitDefaultConfigs/" + std::string(name),
                 UnitDoc(name, 10 + static_cast<int>(value)));
    for (const auto& [name, value] : TorvaneXmlEnumNames(Data::SpellType{}).entries)
        WriteDoc(root, "SpellConfigs/" + std::string(name), SpellDoc(name, 100 + static_cast<int>(value)));
}

}  // namespace Torvane::Testing
