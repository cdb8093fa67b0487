/*
 * Guards the stored form of the game data: the numbers and names of the enums, and the XML of the
 * configuration records. The enum checks walk the name table of each type, while the record checks
 * write a value, read it back and write it again, comparing the two texts. The last test does the
 * same for the documents in the resource folders, which it reaches by pointing the resource root
 * at the source tree for its duration.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "data/building_type.h"
#include "data/local_xml_game_config_provider.h"
#include "data/game_config_data.h"
#include "data/objective_type.h"
#include "data/restriction_type.h"
#include "data/spawn_point_type.h"
#include "data/spell_type.h"
#include "data/stat_type.h"
#include "data/unit_type.h"
#include "data/waves_level_config_data.h"
#include "engine/storage/resources.h"
#include "engine/storage/xml_serializer.h"
#include "support/paths.h"
#include "support/storage_fixture.h"

using namespace Torvane;
using Engine::XmlSerializer;

namespace {

// The stored numbers follow the member order from 0 without gaps, and each name maps to its number.
template <class E>
void ExpectNamesNumberedInOrder(std::size_t count) {
    // The value passed only selects the table for E by its type; which member it is does not
    // matter.
    const auto& names = TorvaneXmlEnumNames(E{});
    // A fatal failure here leaves this helper only, so the calling test still goes on to the next
    // enum.
    ASSERT_EQ(names.entries.size(), count) << names.typeName;
    for (std::size_t i = 0; i < names.entries.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(names.entries[i].second), i) << names.typeName << " " << names.entries[i].first;
        EXPECT_EQ(XmlSerializer::EnumFromName<E>(names.entries[i].first), names.entries[i].second);
    }
}

}  // namespace

TEST(DataEnums, NamesAndNumbers) {
    ExpectNamesNumberedInOrder<Data::UnitType>(27);
    ExpectNamesNumberedInOrder<Data::SpellType>(6);
    ExpectNamesNumberedInOrder<Data::ObjectiveType>(4);
    ExpectNamesNumberedInOrder<Data::RestrictionType>(3);
    ExpectNamesNumberedInOrder<Data::SpawnPointType>(1);
    ExpectNamesNumberedInOrder<Data::StatType>(24);
    ExpectNamesNumberedInOrder<Config::BuildingType>(15);
    // These pin single members to their numbers, so a member inserted in the middle is noticed
    // even if the count is updated with it. With 27 unit types numbered from 0 the last one is 26;
    // Unknown sits inside the StatType range at 13, not at its end.
    EXPECT_EQ(static_cast<int>(Data::UnitType::Ballista1), 26);
    EXPECT_EQ(static_cast<int>(Data::StatType::Unknown), 13);
    EXPECT_EQ(static_cast<int>(Data::StatType::AxeGirldAttackSpeedBoost), 23);
    EXPECT_EQ(static_cast<int>(Config::BuildingType::RocketScience), 14);
    EXPECT_EQ(XmlSerializer::EnumFromName<Data::SpellType>("Lightninging"), Data::SpellType::Lightninging);
    EXPECT_FALSE(XmlSerializer::EnumFromName<Data::SpellType>("lightninging")) << "names match exactly";
}

// Fills the lists of units and spells and the fields specific to a waves level, so that one
// document covers both groups of elements.
TEST(GameConfigRecords, SharedListsRoundTripThroughXml) {
    Data::WavesLevelConfigData level;
    level.LevelId = 7;
    Data::UnitConfigData unit;
    unit.UnitType = Data::UnitType::Ghost2;
    unit.Cost = 19;
    unit.Stats = {{Data::StatType::Evasion, 22.5f}};
    level.UnitConfigsData->push_back(unit);
    // The values go in by position; the last one, 8, is the Duration checked after the read.
    level.SpellsConfigsData->push_back({Data::SpellType::Coruption, 4.0f, 20, 50, 16.0f, 1.0f, 8.0f});
    level.WavesEvents = {{{{Data::UnitType::Death1, 3, Data::SpawnPointType::SpawnPointA}}, 16.0f}};
    level.Buildings = {"Tent"};
    level.RewardBuildings = {Config::BuildingType::MageTower};

    std::string xml = XmlSerializer::ToXml(level);
    EXPECT_LT(xml.find("<UnitConfigsData>"), xml.find("<LevelId>")) << "inherited elements come first\n" << xml;
    auto back = XmlSerializer::FromXml<Data::WavesLevelConfigData>(xml, "level");
    // Comparing the two texts covers every element that is written without needing an equality
    // operator on the records. A field missing from both texts would not show up this way, which
    // is why single values are checked as well.
    EXPECT_EQ(XmlSerializer::ToXml(back), xml);
    ASSERT_EQ(back.UnitConfigsData->size(), 1u);
    EXPECT_EQ(back.UnitConfigsData->front().Stats.at(0).StatType, Data::StatType::Evasion);
    ASSERT_EQ(back.SpellsConfigsData->size(), 1u);
    EXPECT_EQ(back.SpellsConfigsData->front().Duration, 8.0f);
    // Compares the pointers, not the contents: the lists are held through pointers, and changing
    // the lists of the record just read must not reach the original.
    EXPECT_NE(back.UnitConfigsData, level.UnitConfigsData) << "a read makes lists of its own";
}

// A document without the list elements still yields allocated, empty lists, so readers can use
// them without a null check. In the other direction, a list pointer that has been reset is written
// as an empty element.
TEST(GameConfigRecords, DefaultListsAreEmptyNotNull) {
    Data::GameConfigData config = XmlSerializer::FromXml<Data::GameConfigData>("<GameConfig/>", "c");
    ASSERT_NE(config.UnitConfigsData, nullptr);
    ASSERT_NE(config.SpellsConfigsData, nullptr);
    EXPECT_TRUE(config.UnitConfigsData->empty());
    Data::GameConfigData nulled;
    nulled.UnitConfigsData.reset();
    EXPECT_NE(XmlSerializer::ToXml(nulled).find("<UnitConfigsData />"), std::string::npos)
        << "a null list writes as an empty one";
}

namespace {

// Reads each document through the provider, writes it, and compares that text with the result of a
// second read and write. The shipped text itself is not compared, so its layout and element order
// may differ from what the serializer writes.
template <class T>
void ExpectFolderSurvivesWriteAndRead(std::string_view folder) {
    auto assets = Engine::Resources::LoadAll(folder);
    // Without this check a wrong or empty folder would pass, since the loop would have nothing to
    // compare.
    EXPECT_FALSE(assets.empty()) << folder;
    for (const auto& asset : assets) {
        std::string written = XmlSerializer::ToXml(Services::LocalXMLGameConfigProvider::ReadDocument<T>(asset.text, asset.name));
        EXPECT_EQ(XmlSerializer::ToXml(XmlSerializer::FromXml<T>(written, "written")), written) << asset.file;
    }
}

}  // namespace

TEST(GameConfigRecords, ShippedDocumentsSurviveWriteAndRead) {
    // The root is shared by later users of Resources, so it is set for this test and reset at its
    // end.
    Engine::Resources::SetRoot(Torvane::Testing::SourceDir() / "resources");
    ExpectFolderSurvivesWriteAndRead<Data::GameConfigData>("MainGameConfig");
    ExpectFolderSurvivesWriteAndRead<Data::GameConfigData>("TutorialConfig");
    ExpectFolderSurvivesWriteAndRead<Data::WavesLevelConfigData>("WaveGameConfig/Levels");
    ExpectFolderSurvivesWriteAndRead<Data::UnitConfigData>("UnitDefaultConfigs");
    ExpectFolderSurvivesWriteAndRead<Data::SpellConfigData>("SpellConfigs");
    Engine::Resources::Reset();
}
