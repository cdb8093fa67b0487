/*
 * Checks CheckDocuments against the shipped documents and against small document trees written for
 * the test. The central test is a table: each case starts from a complete valid set, damages it,
 * and looks for one fault with the expected file, field and message. The remaining tests cover
 * valid overrides, several broken files at once and a root without documents. Faults are expected
 * as data in the result, while the error log stays empty.
 */
#include "data/document_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/config_documents.h"
#include "engine/core/debug.h"
#include "engine/storage/resources.h"
#include "support/paths.h"
#include "support/storage_fixture.h"

using namespace Torvane;
using Data::CheckDocuments;
using Data::DocumentCheckResult;
using Data::DocumentFault;
using Testing::LevelDoc;
using Testing::Replaced;
using Testing::SpawnXml;
using Testing::SpellDoc;
using Testing::UnitDoc;
using Testing::WaveXml;
using Testing::WriteDoc;

namespace {

// Puts one fault on each line, for streaming into a failed assertion so that the reader sees what
// was found instead.
std::string Faults(const DocumentCheckResult& result) {
    std::string out;
    for (const DocumentFault& fault : result.faults) out += "  " + fault.ToString() + "\n";
    return out;
}

class DocumentCheck : public Testing::StorageFixture {
protected:
    // CheckDocuments takes no path, so this must name the folder that Engine::Resources reads
    // during a test; documents written elsewhere would go unnoticed.
    std::filesystem::path Root() const { return dir / "resources"; }
    void Write(std::string_view path, const std::string& text) { WriteDoc(Root(), path, text); }
    void Remove(std::string_view path) { std::filesystem::remove(Root() / (std::string(path) + ".xml")); }
};

}  // namespace

TEST_F(DocumentCheck, ShippedDocumentsHaveNoFaults) {
    // Redirects reading from the fixture's folder to the source tree, and so has to come before
    // CheckDocuments.
    Engine::Resources::SetRoot(Torvane::Testing::SourceDir() / "resources");
    Engine::LogCapture log;
    DocumentCheckResult result = CheckDocuments();
    EXPECT_TRUE(result.Ok()) << Faults(result);
    EXPECT_TRUE(log.Errors().empty());
    std::string summary;
    // Joining the lines lets the searches below find their text without depending on the order or
    // number of summary lines.
    for (const std::string& line : result.summary) summary += line + "\n";
    // These counts describe the shipped files. Adding a level, a unit type or a spell type means
    // changing the matching text here.
    EXPECT_NE(summary.find("WaveGameConfig/Levels: 20 levels (ids 1..20)"), std::string::npos) << summary;
    EXPECT_NE(summary.find("UnitDefaultConfigs: 27 documents, 27 of 27 unit types"), std::string::npos) << summary;
    EXPECT_NE(summary.find("SpellConfigs: 6 documents, 6 of 6 spell types"), std::string::npos) << summary;
    EXPECT_NE(summary.find("campaign: 27 units and 6 spells in force"), std::string::npos) << summary;
}

TEST_F(DocumentCheck, ACompleteSetHasNoFaults) {
    Testing::WriteCompleteSet(Root(), 3);
    // Overriding a type that has a default is legal, so these two files must add no fault. Note
    // the folder names: unit overrides have a folder of their own below the mode's folder, while
    // "WaveGameConfigSpellConfigs" is a single name without a slash.
    Write("MainGameConfig/UnitConfigs/Knight1", UnitDoc("Knight1", 15));
    Write("WaveGameConfigSpellConfigs/Ice", SpellDoc("Ice", 1));
    DocumentCheckResult result = CheckDocuments();
    EXPECT_TRUE(result.Ok()) << Faults(result);
}

namespace {

// One row of the table. `damage` edits a complete set on disk; `file` and `field` must equal those
// of the fault exactly, and an empty `field` stands for a fault about a whole file or folder.
struct FaultCase {
    const char* name;
    std::function<void(const std::filesystem::path& root)> damage;
    const char* file;
    const char* field;
    const char* message;  // a fragment
};

}  // namespace

TEST_F(DocumentCheck, FindsEachFaultWithFileFieldAndMessage) {
    // The case lambdas capture this helper and `remove` by reference, so both have to be declared
    // before the table and outlive it.
    auto write = [](const std::filesystem::path& root, std::string_view path, const std::string& text) {
        WriteDoc(root, path, text);
    };
    auto remove = [](const std::filesystem::path& root, std::string_view path) {
        std::filesystem::remove(root / (std::string(path) + ".xml"));
    };
    // A row may cause more faults than the one it names. The levels are numbered against N = 2,
    // the count written by the loop below: id 4 in Level2 is outside 1..2, and id 0 there leaves
    // nobody holding id 2, which is reported against the folder rather than a file.
    const FaultCase cases[] = {
        {"malformed XML",
         [&](auto& r) { write(r, "SpellConfigs/Ice", "<SpellConfig><SpellType>Ice</SpellType>"); },
         "SpellConfigs/Ice.xml", "", "malformed XML"},
        {"unknown enum name",
         [&](auto& r) { write(r, "UnitDefaultConfigs/Ghost1", UnitDoc("Ghots1", 13)); },
         "UnitDefaultConfigs/Ghost1.xml", "/UnitConfig/UnitType", "\"Ghots1\" is not a UnitType name"},
        {"number that does not parse",
         [&](auto& r) { write(r, "WaveGameConfig/Levels/Level2", LevelDoc("2", WaveXml(SpawnXml("Skeleton1", "5"), "soon"))); },
         "WaveGameConfig/Levels/Level2.xml", "/WavesLevelConfig/Waves/WaveEvent[1]/Delay", "\"soon\" is not a number"},
        {"missing tutorial document",
         [&](auto& r) { remove(r, "TutorialConfig/GameConfig"); },
         "TutorialConfig/GameConfig", "", "missing"},
        {"unit type without a default",
         [&](auto& r) { remove(r, "UnitDefaultConfigs/Knight3"); },
         "UnitDefaultConfigs", "", "no default document for unit type Knight3"},
        {"spell type without a default",
         [&](auto& r) { remove(r, "SpellConfigs/Defense"); },
         "SpellConfigs", "", "no default document for spell type Defense"},
        {"two defaults for one type",
         [&](auto& r) { write(r, "UnitDefaultConfigs/Knight3", UnitDoc("Knight2", 1)); },
         "UnitDefaultConfigs/Knight3.xml", "/UnitConfig/UnitType",
         "Knight2 already has a default document, UnitDefaultConfigs/Knight2.xml"},
        {"override of a type without default",
         [&](auto& r) {
             // The default has to go first; with it in place the override would be legal.
             remove(r, "UnitDefaultConfigs/Ballista1");
             write(r, "WaveGameConfig/UnitConfigs/Ballista1", UnitDoc("Ballista1", 28));
         },
         "WaveGameConfig/UnitConfigs/Ballista1.xml", "/UnitConfig/UnitType",
         "overrides Ballista1, which has no default document in UnitDefaultConfigs"},
        {"two overrides for one type in one folder",
         [&](auto& r) {
             // Both files hold type Ice although the second is named Ice2, so the clash comes from
             // the SpellType element and not from the file name. The later file name gets the
             // fault, and its message points back to the first.
             write(r, "MainGameConfigSpellConfigs/Ice", SpellDoc("Ice", 1));
             write(r, "MainGameConfigSpellConfigs/Ice2", SpellDoc("Ice", 2));
         },
         "MainGameConfigSpellConfigs/Ice2.xml", "/SpellConfig/SpellType",
         "Ice is already overridden by MainGameConfigSpellConfigs/Ice.xml"},
        {"stat repeated in one document",
         [&](auto& r) {
             // Positions in a field path count from 1, so the repeated Health is Stat[3] and the
             // one it repeats is Stat[1]. The Armor stat between them shows that the duplicates
             // need not be neighbours.
             write(r, "MainGameConfig/UnitConfigs/Angel3",
                   UnitDoc("Angel3", 31,
                           "<Stat><StatType>Health</StatType><Value>1</Value></Stat>"
                           "<Stat><StatType>Armor</StatType><Value>1</Value></Stat>"
                           "<Stat><StatType>Health</StatType><Value>2</Value></Stat>"));
         },
         "MainGameConfig/UnitConfigs/Angel3.xml", "/UnitConfig/Stats/Stat[3]/StatType",
         "Health is already given by Stat[1]"},
        {"level id used twice",
         [&](auto& r) { write(r, "WaveGameConfig/Levels/Level2", LevelDoc("1")); },
         "WaveGameConfig/Levels/Level2.xml", "/WavesLevelConfig/LevelId",
         "level id 1 is already used by WaveGameConfig/Levels/Level1.xml"},
        {"level id outside 1..N",
         [&](auto& r) { write(r, "WaveGameConfig/Levels/Level2", LevelDoc("4")); },
         "WaveGameConfig/Levels/Level2.xml", "/WavesLevelConfig/LevelId", "level id 4 is outside 1..2"},
        {"level id missing from 1..N",
         [&](auto& r) { write(r, "WaveGameConfig/Levels/Level2", LevelDoc("0")); },
         "WaveGameConfig/Levels", "LevelId", "no level has id 2"},
        {"level without waves",
         [&](auto& r) { write(r, "WaveGameConfig/Levels/Level1", Replaced(LevelDoc("1"), WaveXml(SpawnXml("Skeleton1", "5")), "")); },
         "WaveGameConfig/Levels/Level1.xml", "/WavesLevelConfig/Waves", "the level has no waves"},
        {"wave without units",
         [&](auto& r) {
             // The first wave is valid, so the fault has to carry the right index, WaveEvent[2],
             // and not just name the list.
             write(r, "WaveGameConfig/Levels/Level2",
                   LevelDoc("2", WaveXml(SpawnXml("Skeleton1", "5")) + WaveXml("")));
         },
         "WaveGameConfig/Levels/Level2.xml", "/WavesLevelConfig/Waves/WaveEvent[2]/UnitsSpawns",
         "the wave sends no units"},
        {"amount of 0",
         [&](auto& r) {
             // The valid Skeleton1 spawn ahead of the bad one moves the expected fault to
             // UnitSpawn[2].
             write(r, "WaveGameConfig/Levels/Level1",
                   LevelDoc("1", WaveXml(SpawnXml("Skeleton1", "5") + SpawnXml("Ghost1", "0"))));
         },
         "WaveGameConfig/Levels/Level1.xml", "/WavesLevelConfig/Waves/WaveEvent[1]/UnitsSpawns/UnitSpawn[2]/Amount",
         "amount 0 is not above 0"},
        {"negative amount",
         [&](auto& r) { write(r, "WaveGameConfig/Levels/Level1", LevelDoc("1", WaveXml(SpawnXml("Skeleton1", "-3")))); },
         "WaveGameConfig/Levels/Level1.xml", "/WavesLevelConfig/Waves/WaveEvent[1]/UnitsSpawns/UnitSpawn[1]/Amount",
         "amount -3 is not above 0"},
        {"building that is no BuildingType",
         [&](auto& r) {
             // The empty second argument keeps LevelDoc's default wave, leaving the building list
             // as the one thing changed. The valid Tent puts the bad name at Building[2].
             write(r, "WaveGameConfig/Levels/Level1",
                   LevelDoc("1", "", "<Building>Tent</Building><Building>Gryphon Aviary</Building>"));
         },
         "WaveGameConfig/Levels/Level1.xml", "/WavesLevelConfig/Buildings/Building[2]",
         "\"Gryphon Aviary\" is not a BuildingType name"},
    };
    for (const FaultCase& c : cases) {
        // Start from nothing, since some cases add files that WriteCompleteSet would not
        // overwrite, such as Ice2 or the Angel3 override, and these would leak into the next case.
        std::filesystem::remove_all(Root());
        Testing::WriteCompleteSet(Root(), 2);
        // Damage comes after the complete set is written, because a later write would restore the
        // files it changed or removed.
        c.damage(Root());

        // A fresh capture for each case ties a logged error to the case that caused it.
        Engine::LogCapture log;
        DocumentCheckResult result = CheckDocuments();
        EXPECT_FALSE(result.Ok()) << c.name;
        bool found = false;
        // One single fault must match in all three parts; a file from one fault and a message from
        // another do not add up to a hit. Further faults are tolerated.
        for (const DocumentFault& fault : result.faults)
            found = found || (fault.file == c.file && fault.field == c.field &&
                              fault.message.find(c.message) != std::string::npos);
        EXPECT_TRUE(found) << c.name << ": expected " << c.file << ": " << c.field << ": " << c.message
                           << "\ngot:\n" << Faults(result);
        EXPECT_TRUE(log.Errors().empty()) << c.name << ": faults go into the result, not the log";
    }
}

TEST_F(DocumentCheck, ReportsEveryBrokenFileNotJustTheFirst) {
    Testing::WriteCompleteSet(Root(), 2);
    // Two different kinds of damage: a well-formed document with a value that does not parse, and
    // a file that is no XML. The first must not hide the second.
    Write("UnitDefaultConfigs/Knight1", UnitDoc("Knight1", 12, "<Stat><StatType>Speed</StatType><Value>x</Value></Stat>"));
    Write("UnitDefaultConfigs/Knight2", "not xml at all");
    DocumentCheckResult result = CheckDocuments();
    // Exactly two also means that a default which fails to read is not reported a second time as a
    // missing default for its type. The assertion stops the test here because the lines below
    // index the list.
    ASSERT_EQ(result.faults.size(), 2u) << Faults(result);
    // Pins the whole text form of a fault: file, field and message, joined by a colon and a space.
    EXPECT_EQ(result.faults[0].ToString(),
              "UnitDefaultConfigs/Knight1.xml: /UnitConfig/Stats/Stat[1]/Value: \"x\" is not a number");
    EXPECT_EQ(result.faults[1].file, "UnitDefaultConfigs/Knight2.xml");
    EXPECT_EQ(result.summary.back(), "2 faults");
}

TEST_F(DocumentCheck, AnEmptyResourceRootIsReportedNotCrashedOn) {
    // Nothing is written first, so this runs without a single document from the test.
    DocumentCheckResult result = CheckDocuments();
    EXPECT_FALSE(result.Ok());
    // Searches the joined text of each fault, so one string can span file and message, as in
    // "MainGameConfig/GameConfig: missing".
    auto has = [&](std::string_view text) {
        for (const DocumentFault& fault : result.faults)
            if (fault.ToString().find(text) != std::string::npos) return true;
        return false;
    };
    // Samples one fault from each group of documents instead of fixing a total, which would change
    // whenever a unit or spell type is added.
    EXPECT_TRUE(has("MainGameConfig/GameConfig: missing")) << Faults(result);
    EXPECT_TRUE(has("no level documents")) << Faults(result);
    EXPECT_TRUE(has("no default document for unit type Skeleton1")) << Faults(result);
    EXPECT_TRUE(has("no default document for spell type Arrows")) << Faults(result);
}
