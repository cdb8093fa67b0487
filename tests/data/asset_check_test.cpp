/*
 * Checks the rules that span several assets or tie assets to the unit statistics documents. Each
 * test writes JSON assets into one temporary directory and XML statistics into another, which
 * becomes the resources root, then runs the asset check once and searches its faults and summary.
 * The string builders fill in a complete, plausible asset, so that a test spells out only the part
 * it gets wrong. Assets refer to each other by file name without folder or extension, as in "Tent"
 * for buildings/Tent.json.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "data/asset_check.h"
#include "engine/storage/resources.h"
#include "support/game_fixture.h"

using namespace Torvane;

namespace {

// Holds all eleven stats a Knight needs, so Knight1 serves as the correct unit beside the faulty
// ones. Removing a stat here would produce a fault for Knight1 as well.
const char* kKnight1Stats = R"(<?xml version="1.0"?>
<UnitConfig><Cost>12</Cost><UnitType>Knight1</UnitType><Stats>
<Stat><StatType>Health</StatType><Value>1</Value></Stat><Stat><StatType>MaxHealth</StatType><Value>1</Value></Stat>
<Stat><StatType>Speed</StatType><Value>1</Value></Stat><Stat><StatType>Damage</StatType><Value>1</Value></Stat>
<Stat><StatType>AttackDelay</StatType><Value>1</Value></Stat><Stat><StatType>EnemyDetectRange</StatType><Value>1</Value></Stat>
<Stat><StatType>AttackRange</StatType><Value>1</Value></Stat><Stat><StatType>Vampirism</StatType><Value>0</Value></Stat>
<Stat><StatType>Armor</StatType><Value>0</Value></Stat><Stat><StatType>Evasion</StatType><Value>0</Value></Stat>
<Stat><StatType>AttackSpeed</StatType><Value>1</Value></Stat></Stats></UnitConfig>)";

// A ghost's document without its splash stats.
const char* kGhost1Stats = R"(<?xml version="1.0"?>
<UnitConfig><Cost>13</Cost><UnitType>Ghost1</UnitType><Stats>
<Stat><StatType>Health</StatType><Value>1</Value></Stat></Stats></UnitConfig>)";

}  // namespace

class AssetCheckTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Statistics documents are looked up below this root, apart from the assets, which the
        // check finds through options.assetsRoot.
        Engine::Resources::SetRoot(resources.path());
        Write(resources, "UnitDefaultConfigs/Knight1.xml", kKnight1Stats);
        Write(resources, "UnitDefaultConfigs/Ghost1.xml", kGhost1Stats);
        options.assetsRoot = assets.path();
    }

    static void Write(const Testing::TempDir& dir, const std::string& relative, const std::string& text) {
        auto path = dir.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void Asset(const std::string& relative, const std::string& text) { Write(assets, relative, text); }

    // The type also forms the template name: Unit("KnightLevel1Config", "Knight1", "Knight") gives
    // the template "Unit/Knight1" and the type "Knight1". The arguments are not checked against
    // each other, which lets a test pair a kind with the wrong unitKind.
    static std::string Unit(const char* kind, const char* type, const char* unitKind) {
        return std::string(R"({"kind": ")") + kind + R"(", "template": "Unit/)" + type + R"(", "icon": "i", "unitKind": ")" +
               unitKind + R"(", "type": ")" + type + R"("})";
    }
    // `unit` is pasted in as raw JSON, so a name must bring its own quotes ("\"Knight1\"") while
    // null is passed bare.
    static std::string Level(int level, const char* unit) {
        return "{\"Unit\": " + std::string(unit) + ", \"Level\": " + std::to_string(level) +
               R"(, "MaxHp": 1, "GoldIncome": 1, "GoldDelay": 1, "Delay": 1, "Cost": 1, "SumForSale": 1, "GoldPerSecond": 1})";
    }
    // `tree` is raw JSON for the root node, built around Level(); `name` and `type` are quoted
    // here and must not bring quotes of their own.
    static std::string Building(const char* kind, const char* name, const char* type, const std::string& tree) {
        return std::string(R"({"kind": ")") + kind + R"(", "levelUpgradesTree": )" + tree +
               R"(, "template": "Building/T", "icon": "i", "setIcon": "s", "frame": "f", "buildingName": ")" + name +
               R"(", "cost": 1, "sumForSale": 1, "race": "Kingdom", "priceFrame": "p", "buildingType": ")" + type + R"("})";
    }

    // File and field must be equal, but `message` need only occur somewhere in the fault's text,
    // so tests can quote just the telling part.
    bool HasFault(const Data::AssetCheckResult& result, const std::string& file, const std::string& field,
                  const std::string& message) {
        for (const auto& f : result.faults)
            if (f.file == file && f.field == field && f.message.find(message) != std::string::npos) return true;
        return false;
    }

    Testing::TempDir assets;
    Testing::TempDir resources;
    Data::AssetCheckOptions options;
};

// One run over a set of assets with many separate mistakes. They are checked together because
// several faults, such as a missing reference or a short building set, exist only in relation to
// other files.
TEST_F(AssetCheckTest, ReportsWhatTheAssetsGetWrongTogether) {
    Asset("units/Knight1.json", Unit("KnightLevel1Config", "Knight1", "Knight"));
    Asset("units/Ghost1.json", Unit("GhostLevel1Config", "Ghost1", "Ghost"));
    // SetUp writes statistics for Knight1 and Ghost1 only, so Death1 has no document to go with
    // it.
    Asset("units/Death1.json", Unit("DeathLevel1Config", "Death1", "Death"));
    // The kind and type say Knight while unitKind says Skeleton; the fault is reported on
    // unitKind.
    Asset("units/Knight2.json", Unit("KnightLevel2Config", "Knight2", "Skeleton"));
    // The single child node breaks two rules at once: it jumps from level 1 to level 3, and it has
    // no unit although the building produces units.
    Asset("buildings/Tent.json",
          Building("KnightTentConfig", "Tent", "Tent",
                   "{\"Config\": " + Level(1, "\"Knight1\"") + ", \"Nodes\": [{\"Config\": " + Level(3, "null") + "}]}"));
    // Two independent mistakes: the unit "Nobody" matches no asset, and the building name differs
    // from the one expected for the type GryphonAviary.
    Asset("buildings/Aviary.json", Building("BaseBuildingConfig", "Griffin Aviary", "GryphonAviary",
                                            "{\"Config\": " + Level(1, "\"Nobody\"") + "}"));
    Asset("races/KingdomRace.json", R"({"kind": "RaceConfig", "disabledRaceSprite": "a", "enabledRaceSprite": "b",
        "enForeGroundSprite": "c", "disForeGroundSprite": "d", "raceName": "Kingdom", "globalBuildingSet": "Set",
        "castle": "NoCastle", "race": "Kingdom"})");
    // Two buildings, one short of the three that a race's global set needs.
    Asset("sets/Set.json", R"({"kind": "BuildingSet", "buildingConfigs": ["Tent", "Aviary"]})");
    // The index in the list is the talent level. Level 0 changes nothing, level 1 changes Armor,
    // level 2 changes Armor again and is at fault for that, and level 3 multiplies Speed by 0,
    // which no later division can undo.
    Asset("talents/KnightTalents.json", R"({"kind": "PassiveAbility", "unitKind": "Knight", "abilities": [
        {"modifiers": []},
        {"modifiers": [{"statType": "Armor", "modifierType": "Increase", "value": 1}]},
        {"modifiers": [{"statType": "Armor", "modifierType": "Multiply", "value": 2}]},
        {"modifiers": [{"statType": "Speed", "modifierType": "Multiply", "value": 0}]}]})");

    Data::AssetCheckResult result = Data::CheckAssets(options);
    // Ghost1's document has Health alone, so the message lists the other ten common stats and then
    // the three splash stats, in a fixed order, and names the asset that needs them.
    EXPECT_TRUE(HasFault(result, "UnitDefaultConfigs/Ghost1.xml", "/UnitConfig/Stats",
                         "lacks MaxHealth, Speed, Damage, AttackDelay, EnemyDetectRange, AttackRange, Vampirism, Armor, "
                         "Evasion, AttackSpeed, SpleshDamage, SpleshChance, SpleshRadius, which every Ghost needs "
                         "(units/Ghost1.json)"));
    EXPECT_TRUE(HasFault(result, "units/Death1.json", "type", "no statistics document for Death1"));
    EXPECT_TRUE(HasFault(result, "units/Knight2.json", "unitKind", "Knight2 is a Knight unit, not a Skeleton"));
    EXPECT_TRUE(HasFault(result, "buildings/Tent.json", "levelUpgradesTree.Nodes[0].Config.Unit",
                         "a producing building needs a unit on every level"));
    EXPECT_TRUE(HasFault(result, "buildings/Tent.json", "levelUpgradesTree.Nodes[0].Config.Level",
                         "level 3 follows level 1"));
    EXPECT_TRUE(HasFault(result, "buildings/Aviary.json", "levelUpgradesTree.Config.Unit", "no asset named \"Nobody\""));
    EXPECT_TRUE(HasFault(result, "buildings/Aviary.json", "buildingName", "must read GryphonAviary"));
    // One bad castle reference yields two faults on the same field: the name is not found, and the
    // race is therefore left without a castle.
    EXPECT_TRUE(HasFault(result, "races/KingdomRace.json", "castle", "no asset named \"NoCastle\""));
    EXPECT_TRUE(HasFault(result, "races/KingdomRace.json", "castle", "a race needs its castle"));
    EXPECT_TRUE(HasFault(result, "races/KingdomRace.json", "globalBuildingSet", "fewer than three buildings"));
    EXPECT_TRUE(HasFault(result, "", "", "no RaceSet lists the races"));
    EXPECT_TRUE(HasFault(result, "talents/KnightTalents.json", "abilities[2].modifiers[0].statType",
                         "level 1 already changes Armor"));
    EXPECT_TRUE(HasFault(result, "talents/KnightTalents.json", "abilities[3].modifiers[0].value",
                         "a Multiply modifier of 0 cannot be taken back"));
    EXPECT_FALSE(HasFault(result, "units/Knight1.json", "type", ""));
    // Without the verbose option, the summary must not mention what was left unchecked.
    for (const auto& line : result.summary) EXPECT_EQ(line.find("not checked"), std::string::npos) << line;
}

// Covers a unit type claimed by two assets, an incomplete override document, and the extra summary
// lines of a verbose run.
TEST_F(AssetCheckTest, TypesConfiguredTwiceAndOverridesLackingStatsAreFaults) {
    Asset("units/Knight1.json", Unit("KnightLevel1Config", "Knight1", "Knight"));
    Asset("units/KnightAgain.json", Unit("KnightLevel1Config", "Knight1", "Knight"));
    // The default document for Knight1 is complete, yet this one is still at fault: an override is
    // judged by its own stats, not filled up from the default.
    Write(resources, "MainGameConfig/UnitConfigs/Knight1.xml", R"(<UnitConfig><Cost>5</Cost><UnitType>Knight1</UnitType>
        <Stats><Stat><StatType>Health</StatType><Value>1</Value></Stat></Stats></UnitConfig>)");
    options.verbose = true;
    Data::AssetCheckResult result = Data::CheckAssets(options);
    // The fault falls on the second file and names the first, which keeps the type.
    EXPECT_TRUE(HasFault(result, "units/KnightAgain.json", "type", "Knight1 is already configured by units/Knight1.json"));
    EXPECT_TRUE(HasFault(result, "MainGameConfig/UnitConfigs/Knight1.xml", "/UnitConfig/Stats", "lacks MaxHealth"));
    EXPECT_NE(std::find(result.summary.begin(), result.summary.end(),
                        "not checked: prefab Unit/Knight1 (units/Knight1.json)"),
              result.summary.end());
}
