/*
 * Pins down how Resources finds text assets: Load takes a path without an extension and yields one
 * asset or nothing, LoadAll takes a folder and yields a list, and NameLess compares two names. The
 * fixture supplies dir, and files have to be written below dir/resources before they are asked
 * for. Names strips a list down to its asset names, so that one comparison checks both membership
 * and order.
 */
#include "engine/storage/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/storage_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::WriteFile;

using ResourcesTest = Torvane::Testing::StorageFixture;

namespace {
std::vector<std::string> Names(const std::vector<TextAsset>& assets) {
    std::vector<std::string> names;
    for (const auto& a : assets) names.push_back(a.name);
    return names;
}
}  // namespace

TEST_F(ResourcesTest, LoadPrefersXmlThenAnyFileWithTheStem) {
    WriteFile(dir / "resources/Config/Game.txt", "txt");
    WriteFile(dir / "resources/Config/Game.xml", "\xEF\xBB\xBFxml");
    WriteFile(dir / "resources/Config/Other.json", "json");

    auto game = Resources::Load("Config/Game");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->name, "Game");
    EXPECT_EQ(game->text, "xml") << "the byte-order mark is not part of the text";
    auto other = Resources::Load("Config/Other");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->text, "json");
    EXPECT_FALSE(Resources::Load("Config/Missing"));
    EXPECT_FALSE(Resources::Load("Config")) << "a folder is not a text asset";
}

TEST_F(ResourcesTest, LoadAllListsTheFolderInFileNameOrderWithNumbersByValue) {
    for (const char* name : {"Level10.xml", "Level2.xml", "Level1.xml", "Boss.xml", "Level02b.xml", ".hidden.xml"})
        WriteFile(dir / "resources/Levels" / name, name);
    WriteFile(dir / "resources/Levels/Sub/Level3.xml", "nested");

    // Level2 and Level02b both hold the value 2, so the trailing b decides. The dot file and the
    // file in Sub are left out.
    EXPECT_EQ(Names(Resources::LoadAll("Levels")),
              (std::vector<std::string>{"Boss", "Level1", "Level2", "Level02b", "Level10"}));
    EXPECT_TRUE(Resources::LoadAll("Nothing").empty());
}

TEST(ResourcesNameOrder, ComparesDigitRunsAsNumbers) {
    EXPECT_TRUE(Resources::NameLess("a2", "a10"));
    EXPECT_FALSE(Resources::NameLess("a10", "a2"));
    EXPECT_TRUE(Resources::NameLess("a", "a1"));
    EXPECT_TRUE(Resources::NameLess("a1", "b"));
    EXPECT_FALSE(Resources::NameLess("x", "x"));
    // The numbers are equal here, so something else has to break the tie; otherwise two different
    // names would count as the same to a sort.
    EXPECT_NE(Resources::NameLess("a01", "a1"), Resources::NameLess("a1", "a01")) << "a strict order";
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot) {
    // This file does exist, so a lookup that followed ../ would find it and the check below would
    // fail.
    WriteFile(dir / "secret.xml", "secret");
    Torvane::Engine::LogCapture log;
    for (const char* path : {"../secret", "/etc/passwd", "a/../../secret", "..\\secret"}) {
        EXPECT_FALSE(Resources::Load(path)) << path;
        EXPECT_TRUE(log.HasError(path)) << path;
    }
    EXPECT_TRUE(Resources::LoadAll("..").empty());
}
