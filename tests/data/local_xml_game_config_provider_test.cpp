/*
 * Tests how LocalXMLGameConfigProvider turns XML documents into the configuration of the duel, the
 * tutorial and the campaign levels. Unit and spell defaults are read from folders, overrides for
 * the mode are merged over them, and the merged lists are attached to the mode's own document
 * before it goes to a callback. The duel and the campaign have separate override folders, and the
 * tutorial uses the defaults alone. The tests go from the bare merge functions through written
 * document trees to the shipped files. A failed read is expected to return false, log one error
 * and leave the callback uncalled.
 */
#include "data/local_xml_game_config_provider.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/config_documents.h"
#include "engine/core/debug.h"
#include "engine/storage/resources.h"
#include "support/paths.h"
#include "support/storage_fixture.h"

using namespace Torvane;
using Data::GameConfigData;
using Data::SpellType;
using Data::UnitType;
using Data::WavesLevelConfigData;
using Services::LocalXMLGameConfigProvider;
using Testing::GameConfigDoc;
using Testing::LevelDoc;
using Testing::Replaced;
using Testing::SpawnXml;
using Testing::SpellDoc;
using Testing::UnitDoc;
using Testing::WaveXml;
using Testing::WriteDoc;

namespace {

// Sets just the two fields that Entries compares; the others keep their initial values.
Data::UnitConfigData Unit(UnitType type, int cost) {
    Data::UnitConfigData unit;
    unit.UnitType = type;
    unit.Cost = cost;
    return unit;
}

// Reduces a list to type and cost pairs, so that one comparison covers content, order and length
// together and a failure prints readably.
std::vector<std::pair<UnitType, int>> Entries(const Data::UnitConfigsList& list) {
    std::vector<std::pair<UnitType, int>> out;
    for (const auto& unit : list) out.emplace_back(unit.UnitType, unit.Cost);
    return out;
}

// For spells the damage takes the place of the cost as the figure that tells a default from its
// override.
std::vector<std::pair<SpellType, int>> Entries(const Data::SpellConfigsList& list) {
    std::vector<std::pair<SpellType, int>> out;
    for (const auto& spell : list) out.emplace_back(spell.SpellType, spell.Damage);
    return out;
}

class ConfigProvider : public Testing::StorageFixture {
protected:
    // The provider is given no path, so this must be the folder Engine::Resources reads from.
    std::filesystem::path Root() const { return dir / "resources"; }
    void Write(std::string_view path, const std::string& text) { WriteDoc(Root(), path, text); }

    // Defaults Skeleton1 (7), Knight1 (12), Angel3 (31); spells Arrows (90), Ice (60).
    void WriteDefaults() {
        // The costs differ from one another and so do the damages, so a merged list shows by its
        // numbers which file an entry came from. No levels and no overrides are written; tests add
        // those after this call.
        Write("MainGameConfig/GameConfig", GameConfigDoc());
        Write("TutorialConfig/GameConfig", GameConfigDoc());
        Write("UnitDefaultConfigs/Skeleton1", UnitDoc("Skeleton1", 7));
        Write("UnitDefaultConfigs/Knight1", UnitDoc("Knight1", 12));
        Write("UnitDefaultConfigs/Angel3", UnitDoc("Angel3", 31));
        Write("SpellConfigs/Arrows", SpellDoc("Arrows", 90));
        Write("SpellConfigs/Ice", SpellDoc("Ice", 60));
    }

    // An empty optional means that the callback did not run. Capturing the local by reference
    // works because the provider calls back before GetConfig returns, and the same holds for the
    // two helpers below.
    std::optional<GameConfigData> Duel() {
        std::optional<GameConfigData> got;
        EXPECT_TRUE(provider.GetConfig([&](GameConfigData c) { got = std::move(c); }));
        return got;
    }
    std::optional<GameConfigData> Tutorial() {
        std::optional<GameConfigData> got;
        EXPECT_TRUE(provider.GetTutorialConfig([&](GameConfigData c) { got = std::move(c); }));
        return got;
    }
    std::vector<WavesLevelConfigData> Levels() {
        std::vector<WavesLevelConfigData> got;
        // A separate flag is needed because an empty vector is a valid answer, given when there is
        // no levels folder, and could not be told from a callback that never ran.
        bool called = false;
        EXPECT_TRUE(provider.GetWaveLevelConfig([&](std::vector<WavesLevelConfigData> l) {
            got = std::move(l);
            called = true;
        }));
        EXPECT_TRUE(called);
        return got;
    }

    LocalXMLGameConfigProvider provider;
};

}  // namespace

// For each override in turn, the merge drops the first entry of the same type, if there is one,
// and appends the override. Position therefore changes even when the count does not.
TEST(ReplaceUnitsConfig, MergesOverridesInOrder) {
    using E = std::vector<std::pair<UnitType, int>>;
    // `base` is both input and result, since the merge edits it in place; this is why the loop
    // below takes the cases by non-const reference.
    struct Case {
        const char* name;
        Data::UnitConfigsList base, overrides;
        E expected;
    } cases[] = {
        {"an override replaces its type and moves it to the end; the count stays",
         {Unit(UnitType::Knight1, 12), Unit(UnitType::Skeleton1, 7), Unit(UnitType::Angel3, 31)},
         {Unit(UnitType::Knight1, 99)},
         {{UnitType::Skeleton1, 7}, {UnitType::Angel3, 31}, {UnitType::Knight1, 99}}},
        {"an override of a type without default is added",
         {Unit(UnitType::Knight1, 12)},
         {Unit(UnitType::Ballista1, 28)},
         {{UnitType::Knight1, 12}, {UnitType::Ballista1, 28}}},
        {"of two overrides for one type the second wins",
         {Unit(UnitType::Knight1, 12), Unit(UnitType::Skeleton1, 7)},
         {Unit(UnitType::Knight1, 1), Unit(UnitType::Knight1, 2)},
         {{UnitType::Skeleton1, 7}, {UnitType::Knight1, 2}}},
        {"only the first of duplicated defaults is replaced",
         {Unit(UnitType::Knight1, 1), Unit(UnitType::Knight1, 2), Unit(UnitType::Skeleton1, 7)},
         {Unit(UnitType::Knight1, 3)},
         {{UnitType::Knight1, 2}, {UnitType::Skeleton1, 7}, {UnitType::Knight1, 3}}},
        {"no overrides change nothing",
         {Unit(UnitType::Knight1, 12), Unit(UnitType::Skeleton1, 7)},
         {},
         {{UnitType::Knight1, 12}, {UnitType::Skeleton1, 7}}},
        {"overrides into an empty list are all added",
         {},
         {Unit(UnitType::Knight2, 5), Unit(UnitType::Knight1, 4)},
         {{UnitType::Knight2, 5}, {UnitType::Knight1, 4}}},
    };
    for (auto& c : cases) {
        // Two rows traced: with overrides Knight1 1 and Knight1 2, the first replaces the default
        // 12 and the second then replaces the first, leaving Knight1 2 at the end. With defaults
        // Knight1 1, Knight1 2 and Skeleton1 7, one override Knight1 3 removes just the entry with
        // cost 1, so Knight1 appears twice in the result.
        LocalXMLGameConfigProvider::ReplaceUnitsConfig(c.base, c.overrides);
        EXPECT_EQ(Entries(c.base), c.expected) << c.name;
    }
}

TEST(ReplaceUnitsConfig, MergingAListIntoItselfIsSafe) {
    // Here the list being changed is also the list being read, so a merge that erased from one
    // while iterating the other would use invalid iterators. Knight1 moves to the end, giving
    // Skeleton1, Knight1; then Skeleton1 does the same, which restores the starting order.
    Data::UnitConfigsList list{Unit(UnitType::Knight1, 1), Unit(UnitType::Skeleton1, 2)};
    LocalXMLGameConfigProvider::ReplaceUnitsConfig(list, list);
    EXPECT_EQ(Entries(list), (std::vector<std::pair<UnitType, int>>{{UnitType::Knight1, 1}, {UnitType::Skeleton1, 2}}));
}

TEST(ReplaceSpellConfigs, KeysBySpellType) {
    // Meteor sits in the middle of the defaults so that its move to the end is visible, and
    // Defense has no default, so it must simply be appended.
    Data::SpellConfigsList base(3), overrides(2);
    base[0].SpellType = SpellType::Arrows, base[0].Damage = 90;
    base[1].SpellType = SpellType::Meteor, base[1].Damage = 200;
    base[2].SpellType = SpellType::Ice, base[2].Damage = 60;
    overrides[0].SpellType = SpellType::Meteor, overrides[0].Damage = 170;
    overrides[1].SpellType = SpellType::Defense, overrides[1].Damage = 6;
    LocalXMLGameConfigProvider::ReplaceSpellConfigs(base, overrides);
    EXPECT_EQ(Entries(base), (std::vector<std::pair<SpellType, int>>{
                                 {SpellType::Arrows, 90}, {SpellType::Ice, 60}, {SpellType::Meteor, 170},
                                 {SpellType::Defense, 6}}));
}

TEST_F(ConfigProvider, DuelMergesOnlyTheDuelOverrides) {
    WriteDefaults();
    Write("MainGameConfig/UnitConfigs/Knight1", UnitDoc("Knight1", 15));
    Write("MainGameConfig/UnitConfigs/Ballista1", UnitDoc("Ballista1", 28));
    Write("MainGameConfigSpellConfigs/Arrows", SpellDoc("Arrows", 80));
    // The two campaign overrides are bait: if the duel read them, Skeleton1 would cost 100 instead
    // of 7 and Ice would do 1 damage instead of 60.
    Write("WaveGameConfig/UnitConfigs/Skeleton1", UnitDoc("Skeleton1", 100));
    Write("WaveGameConfigSpellConfigs/Ice", SpellDoc("Ice", 1));

    auto duel = Duel();
    ASSERT_TRUE(duel);
    // By file name the defaults are Angel3, Knight1, Skeleton1. Ballista1 has no default and is
    // appended; Knight1 is then taken out and appended with cost 15, which leaves Angel3,
    // Skeleton1, Ballista1, Knight1.
    EXPECT_EQ(Entries(*duel->UnitConfigsData),
              (std::vector<std::pair<UnitType, int>>{
                  {UnitType::Angel3, 31}, {UnitType::Skeleton1, 7}, {UnitType::Ballista1, 28}, {UnitType::Knight1, 15}}))
        << "defaults in file-name order, then the overrides in file-name order";
    EXPECT_EQ(Entries(*duel->SpellsConfigsData),
              (std::vector<std::pair<SpellType, int>>{{SpellType::Ice, 60}, {SpellType::Arrows, 80}}));
    // The size checks assert, because indexing an empty list on the next line would be undefined
    // behaviour.
    ASSERT_EQ(duel->Objectives.size(), 1u);
    EXPECT_EQ(duel->Objectives[0].ObjectiveType, Data::ObjectiveType::DestroyEnemyCastle);
    ASSERT_EQ(duel->Restrictions.size(), 1u);
    EXPECT_EQ(duel->Restrictions[0].RestrictionType, Data::RestrictionType::CastleDestroyed);
}

TEST_F(ConfigProvider, TutorialIgnoresBothOverrideFolders) {
    WriteDefaults();
    // Overwrites the document from WriteDefaults, so it has to follow that call. The objective now
    // differs from the duel's DestroyEnemyCastle, which shows whose document was read.
    Write("TutorialConfig/GameConfig", GameConfigDoc("UnitsDestroyed"));
    Write("MainGameConfig/UnitConfigs/Knight1", UnitDoc("Knight1", 15));
    Write("WaveGameConfig/UnitConfigs/Knight1", UnitDoc("Knight1", 16));
    Write("MainGameConfigSpellConfigs/Arrows", SpellDoc("Arrows", 80));
    Write("WaveGameConfigSpellConfigs/Arrows", SpellDoc("Arrows", 70));

    auto tutorial = Tutorial();
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->Objectives.at(0).ObjectiveType, Data::ObjectiveType::UnitsDestroyed)
        << "the tutorial's own document";
    // The plain defaults in file-name order. Knight1 at 12 rules out both overrides, 15 from the
    // duel and 16 from the campaign.
    EXPECT_EQ(Entries(*tutorial->UnitConfigsData),
              (std::vector<std::pair<UnitType, int>>{
                  {UnitType::Angel3, 31}, {UnitType::Knight1, 12}, {UnitType::Skeleton1, 7}}));
    EXPECT_EQ(Entries(*tutorial->SpellsConfigsData),
              (std::vector<std::pair<SpellType, int>>{{SpellType::Arrows, 90}, {SpellType::Ice, 60}}));
}

TEST_F(ConfigProvider, WaveLevelsShareOneMergedListOfEach) {
    WriteDefaults();
    // Written in the order 10, 2, 1 so that the result cannot be right by order of creation. A
    // plain text sort would also fail, as it puts Level10 before Level2.
    Write("WaveGameConfig/Levels/Level10", LevelDoc("10"));
    Write("WaveGameConfig/Levels/Level2", LevelDoc("2"));
    Write("WaveGameConfig/Levels/Level1", LevelDoc("1"));
    Write("WaveGameConfig/UnitConfigs/Skeleton1", UnitDoc("Skeleton1", 100));
    Write("WaveGameConfigSpellConfigs/Ice", SpellDoc("Ice", 1));
    Write("MainGameConfig/UnitConfigs/Knight1", UnitDoc("Knight1", 15));

    auto levels = Levels();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].LevelId, 1);
    EXPECT_EQ(levels[1].LevelId, 2) << "file names with numbers sort by number";
    EXPECT_EQ(levels[2].LevelId, 10);
    // Skeleton1 was last already, so replacing it leaves the order as it was. Knight1 stays at 12
    // because the duel's override of 15 does not apply to the campaign.
    EXPECT_EQ(Entries(*levels[0].UnitConfigsData),
              (std::vector<std::pair<UnitType, int>>{
                  {UnitType::Angel3, 31}, {UnitType::Knight1, 12}, {UnitType::Skeleton1, 100}}));
    EXPECT_EQ(Entries(*levels[0].SpellsConfigsData),
              (std::vector<std::pair<SpellType, int>>{{SpellType::Arrows, 90}, {SpellType::Ice, 1}}));
    for (const auto& level : levels) {
        // Compares the pointers and not the lists behind them, so equal but separate copies would
        // fail.
        EXPECT_EQ(level.UnitConfigsData, levels[0].UnitConfigsData) << "one list object, not copies";
        EXPECT_EQ(level.SpellsConfigsData, levels[0].SpellsConfigsData);
    }
    // Sharing cuts both ways: code that adjusts the units or spells of one level changes them for
    // the whole campaign. Here level 10 raises a cost and level 2 clears the spells, and both
    // changes are read through level 1.
    levels[2].UnitConfigsData->front().Cost = 500;
    levels[1].SpellsConfigsData->clear();
    EXPECT_EQ(levels[0].UnitConfigsData->front().Cost, 500) << "a change through one level shows in all";
    EXPECT_TRUE(levels[0].SpellsConfigsData->empty());
}

TEST_F(ConfigProvider, ReadsEveryFieldOfALevel) {
    WriteDefaults();
    // Two waves, the first with two spawns, show that nested lists keep document order. The delays
    // cover a number with a fraction and one without.
    Write("WaveGameConfig/Levels/Level1",
          LevelDoc("1", WaveXml(SpawnXml("Skeleton1", "5") + SpawnXml("Ghost2", "2"), "25.5") + WaveXml(SpawnXml("Death1", "1"), "16"),
                   "<Building>Tent</Building><Building>GryphonAviary</Building>"));
    auto levels = Levels();
    ASSERT_EQ(levels.size(), 1u);
    const WavesLevelConfigData& level = levels[0];
    ASSERT_EQ(level.WavesEvents.size(), 2u);
    ASSERT_EQ(level.WavesEvents[0].UnitsSpawnData.size(), 2u);
    EXPECT_EQ(level.WavesEvents[0].UnitsSpawnData[1].UnitType, UnitType::Ghost2);
    EXPECT_EQ(level.WavesEvents[0].UnitsSpawnData[1].Amount, 2);
    EXPECT_EQ(level.WavesEvents[0].UnitsSpawnData[1].SpawnPointType, Data::SpawnPointType::SpawnPointA);
    EXPECT_FLOAT_EQ(level.WavesEvents[0].Delay, 25.5f);
    EXPECT_EQ(level.WavesEvents[1].UnitsSpawnData[0].UnitType, UnitType::Death1);
    // Buildings are kept as the strings in the document, whereas the reward buildings below are
    // converted to enum values.
    EXPECT_EQ(level.Buildings, (std::vector<std::string>{"Tent", "GryphonAviary"}));
    // The experience and the rewards come from the fixed text in LevelDoc, so a change there has
    // to be repeated here.
    EXPECT_EQ(level.Experience, 80);
    EXPECT_EQ(level.RewardBuildings, (std::vector<Config::BuildingType>{Config::BuildingType::AltarOfKings}));
    EXPECT_EQ(level.RewardUnits, (std::vector<UnitType>{UnitType::Knight2}));
    ASSERT_EQ(level.Objectives.size(), 1u);
    EXPECT_EQ(level.Objectives[0].ObjectiveType, Data::ObjectiveType::AllWavesPathed);
    // LevelDoc writes this list as a self-closed element, which reads as an empty list and not as
    // an error.
    EXPECT_TRUE(level.Restrictions.empty());
}

TEST_F(ConfigProvider, InheritedListsInADocumentAreReplacedByTheMergedOnes) {
    WriteDefaults();
    // Ghost1 and Meteor are not among the defaults, so if the document's own lists were kept or
    // added to, they would show up as extra entries.
    const std::string inherited =
        "<UnitConfigsData><UnitConfigData><Cost>1</Cost><UnitType>Ghost1</UnitType></UnitConfigData>"
        "</UnitConfigsData><SpellsConfigsData><SpellConfigData><SpellType>Meteor</SpellType></SpellConfigData>"
        "</SpellsConfigsData>";
    Write("MainGameConfig/GameConfig", GameConfigDoc("DestroyEnemyCastle", inherited));
    Write("WaveGameConfig/Levels/Level1", LevelDoc("1", "", "", inherited));

    auto duel = Duel();
    ASSERT_TRUE(duel);
    // Three units and two spells are just what WriteDefaults provides; the entries carried in the
    // document have been discarded.
    EXPECT_EQ(duel->UnitConfigsData->size(), 3u);
    EXPECT_EQ(duel->UnitConfigsData->front().UnitType, UnitType::Angel3);
    EXPECT_EQ(Entries(*duel->SpellsConfigsData),
              (std::vector<std::pair<SpellType, int>>{{SpellType::Arrows, 90}, {SpellType::Ice, 60}}));
    auto levels = Levels();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].UnitConfigsData->size(), 3u);
    EXPECT_EQ(levels[0].SpellsConfigsData->size(), 2u);
}

TEST_F(ConfigProvider, EmptyOrMissingFoldersGiveEmptyLists) {
    Write("MainGameConfig/GameConfig", GameConfigDoc());
    // Sets up two different situations: the unit folder exists but holds nothing, while the spell
    // folder does not exist.
    std::filesystem::create_directories(Root() / "UnitDefaultConfigs");

    // Both an empty and an absent folder give a list object with no entries instead of null, so a
    // caller can dereference the result of these loads.
    auto empty = LocalXMLGameConfigProvider::LoadUnitsConfigs("UnitDefaultConfigs");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty());
    auto missing = LocalXMLGameConfigProvider::LoadSpellConfigs("NoSuchFolder");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->empty());

    // The capture starts before the reads to show that absent defaults and levels are not logged
    // as errors. The duel's own document is different: without it the read fails, as the broken
    // cases below show.
    Engine::LogCapture log;
    auto duel = Duel();
    ASSERT_TRUE(duel);
    EXPECT_TRUE(duel->UnitConfigsData->empty());
    EXPECT_TRUE(duel->SpellsConfigsData->empty());
    EXPECT_TRUE(Levels().empty()) << "no levels folder: no levels";
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ConfigProvider, AnEmptyCallbackIsRefused) {
    // With valid documents in place, the exception can come from nothing but the missing callback.
    // It is thrown to the caller, unlike a broken document, which is logged and answered with
    // false.
    WriteDefaults();
    EXPECT_THROW(provider.GetConfig({}), std::invalid_argument);
    EXPECT_THROW(provider.GetTutorialConfig({}), std::invalid_argument);
    EXPECT_THROW(provider.GetWaveLevelConfig({}), std::invalid_argument);
}

namespace {

// Selects which of the three reads a broken case goes through, since a fault shows only in a read
// that uses the damaged file.
enum class Operation { Duel, Tutorial, Levels };

// One way to break a tree. A row fills in either `path` with its `text`, or `removed`, and leaves
// the other as an empty string.
struct BrokenCase {
    const char* name;
    const char* path;  // written over the defaults; empty = remove `removed`
    std::string text;
    const char* removed;
    Operation operation;
    std::vector<std::string> fragments;  // all in one logged error
};

}  // namespace

TEST_F(ConfigProvider, BrokenDocumentsFailTheReadWithAMessageNamingFileElementAndText) {
    // Expected messages name the resource path, and for a bad value also the element path and the
    // offending text. For the integer out of range, UnitDoc cannot take 99999999999 as an int, so
    // the text is patched afterwards by turning "<Cost>0" into "<Cost>99999999999". The cooldown
    // 1e999 is well-formed as a number but too large for a float, so it would become infinite.
    const BrokenCase cases[] = {
        {"malformed XML", "MainGameConfig/GameConfig", "<GameConfig><Objectives></GameConfig>", "", Operation::Duel,
         {"MainGameConfig/GameConfig", "malformed XML", "line 1"}},
        {"wrong root element", "TutorialConfig/GameConfig", UnitDoc("Knight1", 1), "", Operation::Tutorial,
         {"TutorialConfig/GameConfig", "root element is <UnitConfig>, expected <GameConfig>"}},
        {"unknown enum name in a default", "UnitDefaultConfigs/Knight1", UnitDoc("Knight9", 12), "", Operation::Duel,
         {"UnitDefaultConfigs/Knight1", "/UnitConfig/UnitType", "\"Knight9\"", "UnitType name"}},
        {"unknown stat name", "UnitDefaultConfigs/Knight1",
         UnitDoc("Knight1", 12, "<Stat><StatType>Heatlh</StatType><Value>1</Value></Stat>"), "", Operation::Tutorial,
         {"UnitDefaultConfigs/Knight1", "/UnitConfig/Stats/Stat[1]/StatType", "\"Heatlh\""}},
        {"integer that does not parse", "WaveGameConfig/Levels/Level1", LevelDoc("one"), "", Operation::Levels,
         {"WaveGameConfig/Levels/Level1", "/WavesLevelConfig/LevelId", "\"one\"", "is not an integer"}},
        {"integer with a fraction", "WaveGameConfig/Levels/Level1", LevelDoc("1", WaveXml(SpawnXml("Skeleton1", "2.5"))),
         "", Operation::Levels,
         {"WaveGameConfig/Levels/Level1", "/WavesLevelConfig/Waves/WaveEvent[1]/UnitsSpawns/UnitSpawn[1]/Amount",
          "\"2.5\""}},
        {"integer out of range", "MainGameConfig/UnitConfigs/Knight1",
         Replaced(UnitDoc("Knight1", 0), "<Cost>0", "<Cost>99999999999"), "", Operation::Duel,
         {"MainGameConfig/UnitConfigs/Knight1", "/UnitConfig/Cost", "\"99999999999\"", "out of range"}},
        {"float that does not parse in an override", "MainGameConfigSpellConfigs/Ice", SpellDoc("Ice", 60, "fast"), "",
         Operation::Duel, {"MainGameConfigSpellConfigs/Ice", "/SpellConfig/Cooldown", "\"fast\"", "not a number"}},
        {"infinite float", "SpellConfigs/Ice", SpellDoc("Ice", 60, "1e999"), "", Operation::Levels,
         {"SpellConfigs/Ice", "/SpellConfig/Cooldown", "\"1e999\""}},
        {"unknown building reward", "WaveGameConfig/Levels/Level1",
         Replaced(LevelDoc("1"), "AltarOfKings", "Barracks"), "", Operation::Levels,
         {"WaveGameConfig/Levels/Level1", "/WavesLevelConfig/RewardBuildings/RewardBuilding[1]", "\"Barracks\""}},
        {"missing duel document", "", "", "MainGameConfig/GameConfig", Operation::Duel,
         {"MainGameConfig/GameConfig", "no such text asset"}},
        {"missing tutorial document", "", "", "TutorialConfig/GameConfig", Operation::Tutorial,
         {"TutorialConfig/GameConfig", "no such text asset"}},
    };
    for (const BrokenCase& c : cases) {
        // Clears the previous case's damage; a leftover broken override would make later cases
        // fail for the wrong reason.
        std::filesystem::remove_all(Root());
        WriteDefaults();
        // A valid level comes first and the case's own change after it, because several rows
        // replace this very file with a broken one.
        Write("WaveGameConfig/Levels/Level1", LevelDoc("1"));
        // Looks at the first character, which for an empty string literal is the terminating zero,
        // so an unused `path` or `removed` is skipped.
        if (*c.path) Write(c.path, c.text);
        if (*c.removed) std::filesystem::remove(Root() / (std::string(c.removed) + ".xml"));

        // Created inside the loop, after the files are written, so that the count of errors below
        // belongs to this case alone.
        Engine::LogCapture log;
        bool called = false;
        bool ok = false;
        // The campaign callback takes a vector of levels and the other two a single configuration,
        // so the calls cannot share one lambda.
        switch (c.operation) {
            case Operation::Duel: ok = provider.GetConfig([&](GameConfigData) { called = true; }); break;
            case Operation::Tutorial: ok = provider.GetTutorialConfig([&](GameConfigData) { called = true; }); break;
            case Operation::Levels:
                ok = provider.GetWaveLevelConfig([&](std::vector<WavesLevelConfigData>) { called = true; });
                break;
        }
        // The return value and the callback have to agree: a read that reports failure must not
        // have delivered a partly filled configuration.
        EXPECT_FALSE(ok) << c.name;
        EXPECT_FALSE(called) << c.name;
        auto errors = log.Errors();
        // Exactly one error, so a broken document is not reported again at an outer level. This
        // check asserts because errors[0] is read below, which means that a failure here also ends
        // the remaining cases.
        ASSERT_EQ(errors.size(), 1u) << c.name;
        for (const std::string& fragment : c.fragments)
            EXPECT_NE(errors[0].find(fragment), std::string::npos) << c.name << ": \"" << fragment << "\" not in "
                                                                    << errors[0];
    }
}

TEST_F(ConfigProvider, ABrokenCampaignOverrideLeavesTheDuelAndTutorialLoading) {
    WriteDefaults();
    Write("WaveGameConfig/Levels/Level1", LevelDoc("1"));
    // The misspelt type is in a folder that only the campaign merges. The duel and the tutorial
    // must load regardless, so a read may not depend on override folders outside its own mode.
    Write("WaveGameConfig/UnitConfigs/Ghost1", UnitDoc("Ghots1", 13));
    Engine::LogCapture log;
    EXPECT_TRUE(Duel());
    EXPECT_TRUE(Tutorial());
    // The callback fails the test if it runs at all, since the broken override must stop the read
    // before levels are handed over.
    EXPECT_FALSE(provider.GetWaveLevelConfig([](std::vector<WavesLevelConfigData>) { FAIL(); }));
    EXPECT_TRUE(log.HasError("WaveGameConfig/UnitConfigs/Ghost1"));
}

TEST_F(ConfigProvider, ShippedDocumentsAllLoadWithTheirOverrides) {
    // Replaces the fixture's folder as the place to read from, so the documents checked from here
    // on are the real ones.
    Engine::Resources::SetRoot(Torvane::Testing::SourceDir() / "resources");
    Engine::LogCapture log;

    // Returns the address of the first match inside the list, so the result is usable only while
    // that list is alive and unchanged. The lists are merged, so a position says little and
    // entries are looked up by type.
    auto find = [](const Data::UnitConfigsList& list, UnitType type) -> const Data::UnitConfigData* {
        for (const auto& unit : list)
            if (unit.UnitType == type) return &unit;
        return nullptr;
    };
    auto findSpell = [](const Data::SpellConfigsList& list, SpellType type) -> const Data::SpellConfigData* {
        for (const auto& spell : list)
            if (spell.SpellType == type) return &spell;
        return nullptr;
    };

    // Kept outside the callbacks because the checks below compare the same unit or spell across
    // the three modes.
    std::optional<GameConfigData> duel, tutorial;
    std::vector<WavesLevelConfigData> levels;
    EXPECT_TRUE(provider.GetConfig([&](GameConfigData c) { duel = std::move(c); }));
    EXPECT_TRUE(provider.GetTutorialConfig([&](GameConfigData c) { tutorial = std::move(c); }));
    EXPECT_TRUE(provider.GetWaveLevelConfig([&](std::vector<WavesLevelConfigData> l) { levels = std::move(l); }));
    EXPECT_TRUE(log.Errors().empty());
    // Stops before the optionals are dereferenced and, on the next line, before levels[0] is used.
    ASSERT_TRUE(duel && tutorial);
    ASSERT_EQ(levels.size(), 20u);

    // The totals equal the number of default documents: the shipped overrides replace entries and
    // do not lengthen the lists.
    EXPECT_EQ(duel->UnitConfigsData->size(), 27u);
    EXPECT_EQ(duel->SpellsConfigsData->size(), 6u);
    // The figures here are the game's balance values, so tuning a shipped document means updating
    // them. Skeleton1 shows the merge by mode: 7 by default, 5 through the duel's override, and
    // still 7 in the campaign, which does not override it.
    EXPECT_EQ(find(*duel->UnitConfigsData, UnitType::Skeleton1)->Cost, 5) << "the duel's cheaper skeletons";
    EXPECT_EQ(find(*tutorial->UnitConfigsData, UnitType::Skeleton1)->Cost, 7) << "the tutorial reads the defaults";
    EXPECT_EQ(find(*levels[0].UnitConfigsData, UnitType::Skeleton1)->Cost, 7);
    EXPECT_EQ(find(*levels[0].UnitConfigsData, UnitType::Skeleton4)->Cost, 100) << "the campaign's boss king";
    EXPECT_FLOAT_EQ(findSpell(*duel->SpellsConfigsData, SpellType::Ice)->Cooldown, 28.0f);
    // The reverse case for spells: the campaign lowers Meteor to 170, while the tutorial keeps the
    // default of 200.
    EXPECT_EQ(findSpell(*levels[0].SpellsConfigsData, SpellType::Meteor)->Damage, 170);
    EXPECT_EQ(findSpell(*tutorial->SpellsConfigsData, SpellType::Meteor)->Damage, 200);
    EXPECT_TRUE(tutorial->Objectives.empty());
    // Ids must run without gaps in list order, so levels[0] has id 1 and levels[19] has id 20.
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].LevelId, static_cast<int>(i + 1));
}
