/*
 * Tests the loading of the warleaders configuration from JSON. LoadShipped reads Warleaders.json
 * below the assets root, which an environment variable can redirect, and Load takes a path
 * directly. The shipped data is held to the rules the game relies on, while made-up files show
 * which faults are refused with a null result and which are merely logged.
 */
#include "progression/warleaders_config_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/debug.h"
#include "progression/warleader_level_award_provider.h"
#include "support/storage_fixture.h"

using namespace Torvane;
using namespace Torvane::Warleaders;

namespace {
class WarleadersConfigLoaderTest : public Testing::StorageFixture {
protected:
    // The variable belongs to the whole process. Clearing it here, not at the end of a test, also
    // covers a test that stops at a failed ASSERT.
    void TearDown() override {
        ::unsetenv("TORVANE_ASSETS_DIR");
        StorageFixture::TearDown();
    }
};
}  // namespace

TEST_F(WarleadersConfigLoaderTest, ShippedAssetHasBothWarleadersOnOneRisingCurve) {
    Engine::LogCapture log;
    auto config = WarleadersConfigLoader::LoadShipped();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(config->kind, "WarleadersConfig");
    struct Expected {
        WarleaderId id;
        Race race;
    };
    for (Expected e : {Expected{WarleaderId::Warleader1, Race::Kingdom}, Expected{WarleaderId::Warleader2, Race::Immortals}}) {
        const WarleaderConfig* w = config->GetWarleadersConfig(e.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Race, e.race);
        EXPECT_FALSE(w->Avatar.empty());
        ASSERT_GE(w->Levels.size(), 2u);
        EXPECT_EQ(w->Levels[0].RequiredExperience, 0);
        // Starts at the second level because each is compared with the one before it. The rise
        // must be strict: two levels with equal thresholds would fail.
        for (std::size_t i = 1; i < w->Levels.size(); ++i) {
            // Names the warleader and level counting from 1, so a failure inside the loops can be
            // traced to its entry.
            SCOPED_TRACE(testing::Message() << "Warleader" << static_cast<int>(e.id) + 1 << " level " << i + 1);
            EXPECT_GT(w->Levels[i].RequiredExperience, w->Levels[i - 1].RequiredExperience);
            // Every level-up shows at least one award.
            EXPECT_FALSE(
                WarleaderLevelAwardProvider::GetAwardsFromLevelUp(w->Levels[i - 1].Stats, w->Levels[i].Stats).empty());
        }
    }
    // The duel opponent plays level 1 of the other race: both sides start equal.
    EXPECT_EQ(config->GetWarleadersConfig(WarleaderId::Warleader1)->Levels[0].Stats,
              config->GetWarleadersConfig(WarleaderId::Warleader2)->Levels[0].Stats);
}

TEST_F(WarleadersConfigLoaderTest, AssetsDirectoryComesFromTheEnvironment) {
    // One warleader with a single empty level is enough to load. The absent Warleader2 is logged
    // as an error but does not cause a refusal.
    Testing::WriteFile(dir / "elsewhere" / "Warleaders.json",
                       R"({"kind":"WarleadersConfig","_warleaderConfigs":[{"Race":1,"Id":0,"Levels":[{}]}]})");
    ::setenv("TORVANE_ASSETS_DIR", (dir / "elsewhere").c_str(), 1);
    EXPECT_EQ(WarleadersConfigLoader::AssetsRoot(), dir / "elsewhere");
    Engine::LogCapture log;
    auto config = WarleadersConfigLoader::LoadShipped();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->_warleaderConfigs.size(), 1u);
    EXPECT_TRUE(log.HasError("no levels for Warleader2"));
}

TEST_F(WarleadersConfigLoaderTest, BadFilesAreRefusedNamingTheFileAndTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Three different faults: text that breaks off, a field of the wrong type, and valid JSON
    // whose kind belongs to another configuration. The first two name no kind, and the error they
    // expect is about something else.
    const Case cases[] = {
        {"{\"_warleaderConfigs\": [", "Warleaders.json is not a valid warleaders configuration"},
        {R"({"_warleaderConfigs":[{"Levels":[{"RequiredExperience":"ten"}]}]})", "RequiredExperience"},
        {R"({"kind":"RaceConfig"})", "kind \"RaceConfig\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Testing::WriteFile(dir / "Warleaders.json", c.text);
        // A fresh capture per case, so an earlier message cannot satisfy the check.
        Engine::LogCapture log;
        EXPECT_EQ(WarleadersConfigLoader::Load(dir / "Warleaders.json"), nullptr);
        EXPECT_TRUE(log.HasError(c.fault));
    }
    Engine::LogCapture log;
    // An absent file gets its own message, distinct from that for unreadable content.
    EXPECT_EQ(WarleadersConfigLoader::Load(dir / "Missing.json"), nullptr);
    EXPECT_TRUE(log.HasError("Missing.json does not exist"));
}
