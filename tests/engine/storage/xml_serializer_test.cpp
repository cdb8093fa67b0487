/*
 * Exercises the mapping between C++ structs and XML. The macros next to each struct or enum tell
 * XmlSerializer which names to use, and the tests then read text with FromXml, write it with
 * ToXml, and go through the resources folder with Load and LoadAll. The wave level struct combines
 * a base, nested lists, enums, attributes and renamed elements, so it serves both the good and the
 * bad documents. Errors arrive as XmlError, whose text names the document, the path inside it and
 * the offending value.
 */
#include "engine/storage/xml_serializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/storage_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::StorageFixture;
using Torvane::Testing::WriteFile;

namespace {

// Values 2 to 6 have no enumerator, which lets the enum test use 5 as a value that cannot be
// turned into text.
enum class UnitType { Skeleton1 = 0, Skeleton2 = 1, Knight1 = 7 };
enum class ObjectiveType { DestroyEnemyCastle = 0, DamageDealed = 1, AllWavesPathed = 2, UnitsDestroyed = 3 };
enum class SpawnPointType { SpawnPointA = 0 };
TORVANE_XML_ENUM(UnitType, Skeleton1, Skeleton2, Knight1)
TORVANE_XML_ENUM(ObjectiveType, DestroyEnemyCastle, DamageDealed, AllWavesPathed, UnitsDestroyed)
TORVANE_XML_ENUM(SpawnPointType, SpawnPointA)

struct UnitSpawnData {
    ::UnitType UnitType = ::UnitType::Skeleton1;
    // The :: on the neighbouring members is needed because each of them has the same name as its
    // enum and hides it inside the struct.
    int Amount = 0;
    ::SpawnPointType SpawnPointType = ::SpawnPointType::SpawnPointA;
};
TORVANE_XML_RECORD(UnitSpawnData, Element(UnitType), Element(Amount), Element(SpawnPointType))

struct WaveEventData {
    std::vector<UnitSpawnData> UnitsSpawnData;
    float Delay = 0;
};
// List takes the member, then the element that wraps the list, then the element of a single item,
// so the XML names need not match the C++ ones.
TORVANE_XML_RECORD(WaveEventData, List(UnitsSpawnData, "UnitsSpawns", "UnitSpawn"), Element(Delay))

struct ObjectiveData {
    ::ObjectiveType ObjectiveType = ::ObjectiveType::DestroyEnemyCastle;
    int Value = 0;
};
TORVANE_XML_RECORD(ObjectiveData, Element(ObjectiveType), Element(Value))

struct UnitConfigData {
    int Cost = 0;
    ::UnitType UnitType = ::UnitType::Skeleton1;
};
// Root sets the name of the document element, here UnitConfig rather than the name of the struct.
TORVANE_XML_RECORD(UnitConfigData, Root("UnitConfig"), Element(Cost), Element(UnitType))

struct BaseGameConfig {
    std::vector<UnitConfigData> UnitConfigsData;
};
TORVANE_XML_RECORD(BaseGameConfig, List(UnitConfigsData, "UnitConfigsData", "UnitConfigData"))

struct WavesLevelConfigData : BaseGameConfig {
    int LevelId = 0;
    std::vector<ObjectiveData> Objectives;
    std::vector<WaveEventData> WavesEvents;
    std::vector<std::string> Buildings;
    int Experience = 0;
    std::vector<::UnitType> RewardUnits;
    std::string note = "none";
    bool hard = false;
    // Unsigned, so it can carry values above the int range, while a negative number in the text
    // has to be reported as out of range.
    unsigned seed = 0;
};
// Base pulls in the inherited list and stands before the derived elements, in the order the round
// trip expects in the output. AttributeAs and ElementAs give a member another XML name: hard is
// read from isHard and seed from Seed.
TORVANE_XML_RECORD(WavesLevelConfigData, Root("WavesLevelConfig"), Base(BaseGameConfig), Element(LevelId),
                   List(Objectives, "Objectives", "Objective"), List(WavesEvents, "Waves", "WaveEvent"),
                   List(Buildings, "Buildings", "Building"), Element(Experience),
                   List(RewardUnits, "RewardUnits", "RewardUnit"), Attribute(note), AttributeAs(hard, "isHard"),
                   ElementAs(seed, "Seed"))

constexpr const char* kLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<WavesLevelConfig xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" note="first" isHard="true">
  <LevelId> 3 </LevelId>
  <Objectives>
    <Objective><ObjectiveType>AllWavesPathed</ObjectiveType><Value>0</Value></Objective>
  </Objectives>
  <Waves>
    <WaveEvent>
      <UnitsSpawns>
        <UnitSpawn><UnitType>Skeleton2</UnitType><Amount>4</Amount><SpawnPointType>SpawnPointA</SpawnPointType></UnitSpawn>
        <UnitSpawn><UnitType>Knight1</UnitType><Amount>+1</Amount></UnitSpawn>
      </UnitsSpawns>
      <Delay>2.5</Delay>
    </WaveEvent>
    <WaveEvent><Delay>1e1</Delay></WaveEvent>
  </Waves>
  <Buildings><Building>Tent</Building><Building>Graveyard</Building></Buildings>
  <Experience>150</Experience>
  <Unknown>ignored</Unknown>
  <RewardUnits><RewardUnit>Knight1</RewardUnit></RewardUnits>
</WavesLevelConfig>
)";

}  // namespace

TEST(XmlSerializer, ReadsANestedDocument) {
    auto level = XmlSerializer::FromXml<WavesLevelConfigData>(kLevel, "Levels/Level3");
    // The element text is a 3 with blanks around it, so surrounding white space must not make an
    // integer invalid.
    EXPECT_EQ(level.LevelId, 3);
    ASSERT_EQ(level.Objectives.size(), 1u);
    EXPECT_EQ(level.Objectives[0].ObjectiveType, ObjectiveType::AllWavesPathed);
    ASSERT_EQ(level.WavesEvents.size(), 2u);
    ASSERT_EQ(level.WavesEvents[0].UnitsSpawnData.size(), 2u);
    EXPECT_EQ(level.WavesEvents[0].UnitsSpawnData[0].UnitType, UnitType::Skeleton2);
    EXPECT_EQ(level.WavesEvents[0].UnitsSpawnData[0].Amount, 4);
    EXPECT_EQ(level.WavesEvents[0].UnitsSpawnData[1].UnitType, UnitType::Knight1);
    // Written as +1 in the document; a leading plus sign is accepted.
    EXPECT_EQ(level.WavesEvents[0].UnitsSpawnData[1].Amount, 1);
    EXPECT_EQ(level.WavesEvents[0].Delay, 2.5f);
    EXPECT_TRUE(level.WavesEvents[1].UnitsSpawnData.empty());
    EXPECT_EQ(level.WavesEvents[1].Delay, 10.0f);
    EXPECT_EQ(level.Buildings, (std::vector<std::string>{"Tent", "Graveyard"}));
    EXPECT_EQ(level.Experience, 150);
    EXPECT_EQ(level.RewardUnits, (std::vector<UnitType>{UnitType::Knight1}));
    EXPECT_EQ(level.note, "first");
    EXPECT_TRUE(level.hard);
    // The document has no UnitConfigsData element. An absent list gives an empty vector, just as
    // the Unknown element is passed over without an error.
    EXPECT_TRUE(level.UnitConfigsData.empty());
    EXPECT_EQ(level.seed, 0u) << "a missing element keeps the default";
}

TEST(XmlSerializer, RoundTripsThroughToXml) {
    WavesLevelConfigData level;
    level.UnitConfigsData = {{50, UnitType::Knight1}};
    level.LevelId = 12;
    level.Objectives = {{ObjectiveType::UnitsDestroyed, 9}};
    level.WavesEvents = {{{{UnitType::Skeleton1, 3, SpawnPointType::SpawnPointA}}, 0.1f}};
    // The markup characters must be escaped on writing and restored on reading, or the Buildings
    // comparison below fails.
    level.Buildings = {"Tent", "a < b & \"c\""};
    level.RewardUnits = {UnitType::Skeleton2, UnitType::Skeleton1};
    level.note = "n";
    // Above 2147483647, so a detour through a 32-bit signed int would not preserve it.
    level.seed = 4000000000u;
    std::string xml = XmlSerializer::ToXml(level);
    // 0.1f is not exactly a tenth, and printing it with too many digits would give something like
    // 0.100000001. The short text must still read back as the same float, which the exact
    // comparison of Delay below confirms.
    EXPECT_NE(xml.find("<Delay>0.1</Delay>"), std::string::npos) << xml;
    EXPECT_LT(xml.find("<UnitConfigsData>"), xml.find("<LevelId>")) << "base fields come first";
    auto back = XmlSerializer::FromXml<WavesLevelConfigData>(xml, "roundtrip");
    EXPECT_EQ(back.UnitConfigsData.size(), 1u);
    EXPECT_EQ(back.UnitConfigsData[0].Cost, 50);
    EXPECT_EQ(back.LevelId, 12);
    EXPECT_EQ(back.Objectives[0].ObjectiveType, ObjectiveType::UnitsDestroyed);
    EXPECT_EQ(back.Objectives[0].Value, 9);
    EXPECT_EQ(back.WavesEvents[0].Delay, 0.1f);
    EXPECT_EQ(back.WavesEvents[0].UnitsSpawnData[0].Amount, 3);
    EXPECT_EQ(back.Buildings, level.Buildings);
    EXPECT_EQ(back.RewardUnits, level.RewardUnits);
    EXPECT_EQ(back.seed, 4000000000u);
    // Writing the copy again also covers fields that are not compared one by one, such as note.
    EXPECT_EQ(XmlSerializer::ToXml(back), xml);
}

TEST(XmlSerializer, BadDocumentsNameDocumentPathAndText) {
    struct Case {
        const char* xml;
        // Looked for anywhere in the message, so a case can give just the piece it is about.
        const char* fragment;
    };
    // Paths start at the root, attributes carry an @, and list items are counted from 1: in the
    // NaN case the first WaveEvent is valid and the second is reported as WaveEvent[2].
    // 99999999999 is a well-formed integer too large for a 32-bit int, so its message is about
    // range and not about form. Enum names are case-sensitive, which is why knight1 fails.
    const Case cases[] = {
        {"<WavesLevelConfig><LevelId>1</LevelId>", "doc: malformed XML at line 1"},
        {"<WavesLevelConfig>\n<LevelId>1</Level>\n</WavesLevelConfig>", "doc: malformed XML at line 2"},
        {"", "doc: malformed XML"},
        {"<!-- only a comment -->", "doc: malformed XML"},
        {"<WavesLevelConfig/><Other/>", "second root element <Other>"},
        {"<GameConfig/>", "doc: /GameConfig: root element is <GameConfig>, expected <WavesLevelConfig>"},
        {"<WavesLevelConfig><LevelId>12abc</LevelId></WavesLevelConfig>",
         "doc: /WavesLevelConfig/LevelId: \"12abc\" is not an integer"},
        {"<WavesLevelConfig><LevelId>1.5</LevelId></WavesLevelConfig>", "\"1.5\" is not an integer"},
        {"<WavesLevelConfig><LevelId></LevelId></WavesLevelConfig>", "/WavesLevelConfig/LevelId: \"\" is not an integer"},
        {"<WavesLevelConfig><LevelId>99999999999</LevelId></WavesLevelConfig>", "\"99999999999\" is out of range"},
        {"<WavesLevelConfig><Seed>-1</Seed></WavesLevelConfig>", "/WavesLevelConfig/Seed: \"-1\" is out of range"},
        {"<WavesLevelConfig><Waves><WaveEvent/><WaveEvent><Delay>NaN</Delay></WaveEvent></Waves></WavesLevelConfig>",
         "/WavesLevelConfig/Waves/WaveEvent[2]/Delay: \"NaN\" is not a finite number"},
        {"<WavesLevelConfig><Waves><WaveEvent><Delay>1e99</Delay></WaveEvent></Waves></WavesLevelConfig>",
         "\"1e99\" is not a finite number in range"},
        {"<WavesLevelConfig><Waves><WaveEvent><Delay>0x10</Delay></WaveEvent></Waves></WavesLevelConfig>",
         "\"0x10\" is not a number"},
        {"<WavesLevelConfig><Waves><WaveEvent><UnitsSpawns><UnitSpawn><UnitType>Skeleton9</UnitType></UnitSpawn>"
         "</UnitsSpawns></WaveEvent></Waves></WavesLevelConfig>",
         "doc: /WavesLevelConfig/Waves/WaveEvent[1]/UnitsSpawns/UnitSpawn[1]/UnitType: \"Skeleton9\" is not a UnitType "
         "name (expected one of: Skeleton1, Skeleton2, Knight1)"},
        {"<WavesLevelConfig><RewardUnits><RewardUnit>Knight1</RewardUnit><RewardUnit>knight1</RewardUnit>"
         "</RewardUnits></WavesLevelConfig>",
         "/WavesLevelConfig/RewardUnits/RewardUnit[2]: \"knight1\" is not a UnitType name"},
        {"<WavesLevelConfig><Objectives><Objective><ObjectiveType>7</ObjectiveType></Objective></Objectives>"
         "</WavesLevelConfig>",
         "\"7\" is not a ObjectiveType name"},
        {"<WavesLevelConfig isHard=\"yes\"/>", "doc: /WavesLevelConfig/@isHard: \"yes\" is not true or false"},
    };
    for (const Case& c : cases) {
        try {
            XmlSerializer::FromXml<WavesLevelConfigData>(c.xml, "doc");
            // Reached only when no exception came. It records the failure without leaving the
            // loop, so the later cases still run.
            ADD_FAILURE() << "no error for: " << c.xml;
        } catch (const XmlError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.xml << "\n gave: " << e.what();
        }
    }
}

TEST(XmlSerializer, EnumNamesBothWays) {
    EXPECT_EQ(XmlSerializer::EnumName(UnitType::Knight1), "Knight1");
    EXPECT_EQ(XmlSerializer::EnumFromName<UnitType>("Skeleton2"), UnitType::Skeleton2);
    EXPECT_FALSE(XmlSerializer::EnumFromName<UnitType>("Knight2"));
    // 5 lies between the named values, so the result is empty rather than the nearest name.
    EXPECT_FALSE(XmlSerializer::EnumName(static_cast<UnitType>(5)));
    UnitConfigData unnamed{1, static_cast<UnitType>(5)};
    EXPECT_THROW(XmlSerializer::ToXml(unnamed), XmlError) << "a value without a name cannot be written";
}

using XmlSerializerResources = StorageFixture;

TEST_F(XmlSerializerResources, LoadsDocumentsAndFoldersFromResources) {
    WriteFile(dir / "resources/UnitDefaultConfigs/Knight1.xml", "<UnitConfig><Cost>40</Cost><UnitType>Knight1</UnitType></UnitConfig>");
    WriteFile(dir / "resources/UnitDefaultConfigs/Skeleton1.xml", "<UnitConfig><Cost>10</Cost></UnitConfig>");
    WriteFile(dir / "resources/Main/Level.xml", kLevel);

    EXPECT_EQ(XmlSerializer::Load<WavesLevelConfigData>("Main/Level").LevelId, 3);
    auto units = XmlSerializer::LoadAll<UnitConfigData>("UnitDefaultConfigs");
    // Stops the test before units[1] is read if a document did not load. The order is that of the
    // file names, Knight1 before Skeleton1.
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].Cost, 40);
    EXPECT_EQ(units[1].Cost, 10);
    // An absent folder is no error for LoadAll, while Load below treats an absent document as one.
    EXPECT_TRUE(XmlSerializer::LoadAll<UnitConfigData>("NoSuchFolder").empty());

    try {
        XmlSerializer::Load<WavesLevelConfigData>("Main/Missing");
        ADD_FAILURE() << "a missing document must fail the read";
    } catch (const XmlError& e) {
        EXPECT_NE(std::string(e.what()).find("Main/Missing"), std::string::npos) << e.what();
    }

    // The two good documents stay in place, so this shows that one bad file fails the whole call
    // instead of being skipped.
    WriteFile(dir / "resources/UnitDefaultConfigs/Zed.xml", "<UnitConfig><Cost>x</Cost></UnitConfig>");
    try {
        XmlSerializer::LoadAll<UnitConfigData>("UnitDefaultConfigs");
        ADD_FAILURE() << "a bad document in a folder must fail the read";
    } catch (const XmlError& e) {
        // The document name in the message is the folder plus the file stem, so it leads straight
        // to the faulty file.
        EXPECT_NE(std::string(e.what()).find("UnitDefaultConfigs/Zed: /UnitConfig/Cost: \"x\""), std::string::npos)
            << e.what();
    }
}
