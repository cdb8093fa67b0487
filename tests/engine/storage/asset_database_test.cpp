/*
 * Loads small JSON assets through an AssetDatabase and checks lookup, reference linking and fault
 * reports. The types at the top pair each struct with a ReadAssetRecord overload, and the fixture
 * registers loaders for them under the kinds "Thing" and "Other". An asset passes through two
 * stages: its text is read into an object, then its references are resolved by name once the other
 * assets are there. Tests either write files and call Load, or feed text with AddText and call
 * Link themselves. Bad input shows up as entries in faults(), while misuse of the kind registry
 * throws.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/storage/asset_database.h"
#include "support/storage_fixture.h"

namespace AssetDbTest {

using namespace Torvane::Engine;

enum class Shade { Red, Green };
// JSON must spell these names exactly, and the fault for a wrong one lists them in this order:
// "expected one of: Red, Green".
TORVANE_XML_ENUM(Shade, Red, Green)

struct Part {
    int size = 0;
};
// Since size is required and an int, a part with "x" as its size is reported under its own path,
// such as parts[1].size.
void ReadAssetRecord(AssetReader& reader, Part& part) { reader.Required("size", part.size); }

// Contains itself, so the type sets no limit on how deep the JSON may nest. The deep nesting test
// relies on that.
struct Node {
    std::vector<Node> children;
};
void ReadAssetRecord(AssetReader& reader, Node& node) { reader.Optional("children", node.children); }

// Has one field for each sort of value the reader is tested on: whole number, float, text, enum,
// list of records, reference and recursive record.
struct Thing : Asset {
    static constexpr std::string_view kAssetTypeName = "Thing";
    int count = 0;
    float weight = 1;
    std::string label;
    Shade shade = Shade::Red;
    std::vector<Part> parts;
    // Holds a null target until linking, because the named asset may arrive later. A JSON null
    // leaves it null without a fault.
    AssetRef<Thing> other;
    Node tree;

    // The name passed here is what a failed reference reports as its field, so it must match the
    // one used in ReadAssetRecord.
    void Link(AssetLinker& linker) override { linker.Resolve("other", other); }
};
// Only count is required. A fault case aimed at another field must therefore supply a valid count,
// or it would gain a second fault and break the exact total checked below.
void ReadAssetRecord(AssetReader& reader, Thing& thing) {
    reader.Required("count", thing.count);
    reader.Optional("weight", thing.weight);
    reader.Optional("label", thing.label);
    reader.Optional("shade", thing.shade);
    reader.Optional("parts", thing.parts);
    reader.Optional("other", thing.other);
    reader.Optional("tree", thing.tree);
}

struct Other : Asset {};
void ReadAssetRecord(AssetReader&, Other&) {}

}  // namespace AssetDbTest

using namespace AssetDbTest;

class AssetDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests provoke errors on purpose, so echo is switched off. The switch is static and
        // outlives the fixture, which is why TearDown turns it back on.
        Debug::SetEcho(false);
        db.RegisterKind("Thing", MakeAssetLoader<Thing>());
        db.RegisterKind("Other", MakeAssetLoader<Other>());
    }
    void TearDown() override { Debug::SetEcho(true); }

    void Write(const std::string& relative, const std::string& text) {
        auto path = dir.path() / relative;
        // An ofstream does not create folders, so "b/c/Second.json" needs b/c to exist first.
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before Load runs.
        std::ofstream(path) << text;
    }

    Torvane::Testing::TempDir dir;
    AssetDatabase db;
};

TEST_F(AssetDatabaseTest, LoadsEveryFileNamedByItsStemAndLinksReferences) {
    Write("a/First.json", R"({"kind": "Thing", "count": 2, "weight": 0.5, "label": "x", "shade": "Green",
                             "parts": [{"size": 1}, {"size": 2}], "other": "Second"})");
    Write("b/c/Second.json", R"({"kind": "Thing", "count": 3, "other": null})");
    // Were this file read as an asset, it would be malformed JSON and Load would return false.
    Write("notes.txt", "not an asset");
    ASSERT_TRUE(db.Load(dir.path())) << (db.faults().empty() ? "" : db.faults()[0].ToString());
    Thing* first = db.Find<Thing>("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->assetFile(), "a/First.json");
    EXPECT_EQ(first->assetKind(), "Thing");
    EXPECT_EQ(first->count, 2);
    EXPECT_FLOAT_EQ(first->weight, 0.5f);
    EXPECT_EQ(first->shade, Shade::Green);
    ASSERT_EQ(first->parts.size(), 2u);
    EXPECT_EQ(first->parts[1].size, 2);
    // The reference must point to the very object the database holds, not to an equal copy.
    EXPECT_EQ(first->other.get(), db.Find<Thing>("Second"));
    EXPECT_EQ(db.Find<Thing>("Second")->other.get(), nullptr);
    EXPECT_EQ(db.All<Thing>().size(), 2u);
    // The name exists but with another type, so Find gives null instead of a wrongly typed
    // pointer.
    EXPECT_EQ(db.Find<Other>("First"), nullptr);
}

// All broken files are loaded together, and each must yield one fault without stopping the others.
// Reading faults and linking faults, such as Dangling.json, end up in the same list.
TEST_F(AssetDatabaseTest, ReportsEveryFaultWithFileAndFieldAndGoesOn) {
    struct Case {
        const char* file;
        const char* text;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {"Malformed.json", R"({"kind": "Thing", )", "", "malformed JSON"},
        {"Array.json", R"([1, 2])", "", "expected an object"},
        {"NoKind.json", R"({"count": 1})", "kind", "missing field"},
        {"NumberKind.json", R"({"kind": 3})", "kind", "expected a string"},
        {"UnknownKind.json", R"({"kind": "Nope"})", "kind", "unknown kind \"Nope\""},
        {"NoCount.json", R"({"kind": "Thing"})", "count", "missing field"},
        {"TextCount.json", R"({"kind": "Thing", "count": "three"})", "count", "expected a whole number, got a string"},
        {"HalfCount.json", R"({"kind": "Thing", "count": 2.5})", "count", "expected a whole number"},
        {"HugeCount.json", R"({"kind": "Thing", "count": 10000000000})", "count", "number out of range"},
        {"HugeWeight.json", R"({"kind": "Thing", "count": 1, "weight": 1e300})", "weight", "number out of range"},
        {"BadShade.json", R"({"kind": "Thing", "count": 1, "shade": "Purple"})", "shade",
         "\"Purple\" is not a Shade (expected one of: Red, Green)"},
        {"ShadeNumber.json", R"({"kind": "Thing", "count": 1, "shade": 1})", "shade", "expected Shade"},
        {"BadPart.json", R"({"kind": "Thing", "count": 1, "parts": [{"size": 1}, {"size": "x"}]})", "parts[1].size",
         "expected a whole number"},
        {"PartsObject.json", R"({"kind": "Thing", "count": 1, "parts": {"size": 1}})", "parts", "expected an array"},
        {"Typo.json", R"({"kind": "Thing", "count": 1, "colour": "Red"})", "colour", "unknown field"},
        {"NestedTypo.json", R"({"kind": "Thing", "count": 1, "parts": [{"size": 1, "sise": 2}]})", "parts[0].sise",
         "unknown field"},
        {"Dangling.json", R"({"kind": "Thing", "count": 1, "other": "Ghost"})", "other", "no asset named \"Ghost\""},
        {"WrongClass.json", R"({"kind": "Thing", "count": 1, "other": "AnOther"})", "other",
         "\"AnOther\" is a Other (AnOther.json), not a Thing"},
        {"EmptyRef.json", R"({"kind": "Thing", "count": 1, "other": ""})", "other", "empty asset name"},
        {"sub/Good.json", R"({"kind": "Thing", "count": 1})", "", "duplicate asset name \"Good\": Good.json"},
    };
    // This valid asset is the target of WrongClass.json, which needs a name that exists but has
    // the wrong type.
    Write("AnOther.json", R"({"kind": "Other"})");
    // The top-level file takes the name "Good", so sub/Good.json, with the same stem, becomes the
    // duplicate.
    Write("Good.json", R"({"kind": "Thing", "count": 1})");
    for (const Case& c : cases) Write(c.file, c.text);

    EXPECT_FALSE(db.Load(dir.path()));
    const std::vector<AssetFault> faults = db.faults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // File and field must match exactly, while the message need only contain the expected
        // words.
        auto found = std::find_if(faults.begin(), faults.end(), [&](const AssetFault& f) {
            return f.file == c.file && f.field == c.field && f.message.find(c.message) != std::string::npos;
        });
        EXPECT_NE(found, faults.end());
    }
    // Every case has its own file name, so 20 matches and 20 faults together mean one fault per
    // broken file and none for the two good ones.
    EXPECT_EQ(faults.size(), std::size(cases));
    // The good files load despite the broken ones; the first of two same names wins.
    EXPECT_EQ(db.Find<Thing>("Good")->assetFile(), "Good.json");
    EXPECT_NE(db.Find<Other>("AnOther"), nullptr);
}

TEST_F(AssetDatabaseTest, DeepNestingIsRefusedNotRecursedInto) {
    std::string deep;
    // Two rounds of both loops would give {"children": [{"children": []}]}. With 5000 rounds, each
    // adding an object and an array, the brackets nest 10000 deep inside the outer object.
    for (int i = 0; i < 5000; ++i) deep += R"({"children": [)";
    for (int i = 0; i < 5000; ++i) deep += "]}";
    db.AddText("Deep.json", R"({"kind": "Thing", "count": 1, "tree": )" + deep + "}");
    db.Link();
    ASSERT_EQ(db.faults().size(), 1u);
    EXPECT_NE(db.faults()[0].message.find("nested too deeply"), std::string::npos);
    EXPECT_EQ(db.faults()[0].file, "Deep.json");
}

TEST_F(AssetDatabaseTest, LinkAgainReportsOnceAndMissingFolderIsAFault) {
    db.AddText("A.json", R"({"kind": "Thing", "count": 1, "other": "B"})");
    db.Link();
    // A second pass over the same dangling reference must not add a second fault.
    db.Link();
    EXPECT_EQ(db.faults().size(), 1u);
    // B arrives after A failed to link. The next Link must both resolve A's reference and drop the
    // old fault.
    db.AddText("B.json", R"({"kind": "Thing", "count": 1})");
    db.Link();
    EXPECT_TRUE(db.Ok());
    EXPECT_EQ(db.Find<Thing>("A")->other.get(), db.Find<Thing>("B"));

    // A failed Load still discards what was there before: A and B are gone afterwards.
    EXPECT_FALSE(db.Load(dir.path() / "missing"));
    EXPECT_NE(db.faults().at(0).message.find("no such folder"), std::string::npos);
    EXPECT_TRUE(db.assets().empty());
}

TEST_F(AssetDatabaseTest, GetLogsWhatIsMissingAndKindsAreGuarded) {
    db.AddText("A.json", R"({"kind": "Other"})");
    // Captures the log from here on, because Get reports its misses there as well as returning
    // null.
    LogCapture log;
    EXPECT_EQ(db.Get<Thing>("Nobody"), nullptr);
    EXPECT_TRUE(log.HasError("no asset named \"Nobody\""));
    EXPECT_EQ(db.Get<Thing>("A"), nullptr);
    EXPECT_TRUE(log.HasError("asset \"A\" (A.json) is a Other, not a Thing"));

    // A kind can be registered only once and needs a name, whereas ReplaceKind accepts only a kind
    // that is already registered.
    EXPECT_THROW(db.RegisterKind("Thing", MakeAssetLoader<Thing>()), std::invalid_argument);
    EXPECT_THROW(db.RegisterKind("", MakeAssetLoader<Thing>()), std::invalid_argument);
    EXPECT_THROW(db.ReplaceKind("Nope", MakeAssetLoader<Thing>()), std::invalid_argument);
    db.ReplaceKind("Other", MakeAssetLoader<Thing>());
    // Read after the replacement, this text becomes a Thing although its kind says "Other", so
    // count is read.
    db.AddText("B.json", R"({"kind": "Other", "count": 4})");
    EXPECT_EQ(db.Find<Thing>("B")->count, 4);
}
