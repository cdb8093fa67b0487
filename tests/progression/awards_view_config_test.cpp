/*
 * Checks the table that gives each award its sprite and message: the shipped file as a whole, then
 * lookup and the loader's errors on small made-up data. Loading reports trouble through the log
 * and may return null, while a lookup that finds no entry throws. Echo and the sprite registry are
 * shared by the whole process, so the tests that change them put them back at the end.
 */
#include "progression/awards_view_config.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/prefabs/awards_panel_prefab.h"
#include "engine/core/debug.h"
#include "engine/ui/sprite.h"

using namespace Torvane;
using namespace Torvane::Engine;
using Awards::AwardsViewConfig;
using Awards::AwardType;

namespace {

// Counts matches that don't overlap, moving on by the length of the part each time: "{0}" occurs
// twice in "{0} of {0}". The part must not be empty, or the search would stay at the same place
// forever.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

}  // namespace

TEST(AwardsViewConfig, ShippedAssetCoversEveryAwardWithARegisteredSprite) {
    LogCapture log;
    Debug::SetEcho(false);
    // The registry is emptied first, so only sprites that the awards panel registers can satisfy
    // the check below.
    SpriteRegistry::Clear();
    Content::AwardsPanelPrefab::RegisterSprites();
    auto config = AwardsViewConfig::LoadShipped();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(log.Errors().empty());
    // Walks the award types by number from 0, which relies on them having no gaps and on
    // ImmortalsUnlocked being the last. An award added after it needs this bound moved.
    for (int v = 0; v <= static_cast<int>(AwardType::ImmortalsUnlocked); ++v) {
        const auto type = static_cast<AwardType>(v);
        SCOPED_TRACE(Awards::AwardTypeName(type));
        const Awards::AwardViewConfig& entry = config->GetAwardViewModel(type);
        EXPECT_TRUE(SpriteRegistry::Contains(entry.AwardSprite));
        EXPECT_FALSE(entry.Message.empty());
        EXPECT_LE(Count(entry.Message, "{0}"), 1u);
        // The unlocks carry no value, so a placeholder would be shown as written.
        if (type == AwardType::PVPUnlocked || type == AwardType::ImmortalsUnlocked) {
            EXPECT_EQ(Count(entry.Message, "{"), 0u);
        }
    }
    SpriteRegistry::Clear();
    Debug::SetEcho(true);
}

TEST(AwardsViewConfig, LookupTakesTheFirstEntryAndFailsWithTheAssetMessage) {
    AwardsViewConfig config;
    config.awardsViewMap = {{AwardType::CastleDamage, "First", "a"}, {AwardType::CastleDamage, "Second", "b"}};
    EXPECT_EQ(config.GetAwardViewModel(AwardType::CastleDamage).AwardSprite, "First");
    try {
        config.GetAwardViewModel(AwardType::StartGold);
        // Reached only if the lookup did not throw. The exception is caught by hand because its
        // exact text is checked too.
        FAIL() << "expected a failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Sprite for this type of award has not been assigned");
    }
}

TEST(AwardsViewConfig, BadTextIsRefusedOrReportedNamingTheSource) {
    struct Case {
        const char* json;
        bool loads;
        const char* error;
    };
    // The first three texts give no configuration: broken JSON, a wrong kind, and an award name
    // that can't be read. The last two load but log an error: number 42 is outside the award
    // types, and a table with an entry for type 0 alone leaves others, CastleDamage among them,
    // without one.
    const Case cases[] = {
        {"{ \"kind\": \"AwardsViewConfig\", \"awardsViewMap\": [", false, "is not a valid awards view configuration"},
        {"{ \"kind\": \"WarleadersConfig\" }", false, "has kind \"WarleadersConfig\", expected \"AwardsViewConfig\""},
        {"{ \"kind\": \"AwardsViewConfig\", \"awardsViewMap\": [ { \"AwardType\": \"MaxMana\" } ] }", false,
         "awardsViewMap[0].AwardType"},
        {"{ \"kind\": \"AwardsViewConfig\", \"awardsViewMap\": [ { \"AwardType\": 42 } ] }", true,
         "awardsViewMap[0].AwardType 42 is not an award type"},
        {"{ \"kind\": \"AwardsViewConfig\", \"awardsViewMap\": [ { \"AwardType\": 0 } ] }", true,
         "has no entry for award type CastleDamage"},
    };
    Debug::SetEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case, so an error from an earlier text can't satisfy this one's
        // checks.
        LogCapture log;
        auto config = AwardsViewConfig::FromJson(c.json, "test.json");
        EXPECT_EQ(config != nullptr, c.loads);
        EXPECT_TRUE(log.HasError("test.json"));
        EXPECT_TRUE(log.HasError(c.error));
    }
    Debug::SetEcho(true);
}

TEST(AwardsViewConfig, MissingFileIsReported) {
    Debug::SetEcho(false);
    LogCapture log;
    EXPECT_EQ(AwardsViewConfig::Load("/nonexistent/AwardsViewConfig.json"), nullptr);
    EXPECT_TRUE(log.HasError("/nonexistent/AwardsViewConfig.json does not exist"));
    Debug::SetEcho(true);
}
