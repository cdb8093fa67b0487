/*
 * Checks how a warleader is looked up by id, how a shared entry ties its lifetime to the asset
 * that holds it, and how the asset survives a trip through JSON. The first test fills a config by
 * hand; the other two take a ready one from Testing::MakeWarleadersConfig.
 */
#include "progression/warleaders_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/storage/json_utility.h"
#include "progression/test_warleaders.h"

using namespace Torvane;
using namespace Torvane::Warleaders;

TEST(WarleadersConfig, GetWarleadersConfigGivesTheFirstEntryWithTheId) {
    WarleadersConfig config;
    config._warleaderConfigs.push_back(Testing::MakeWarleaderConfig(WarleaderId::Warleader2, Race::Immortals, {0}));
    // The same id again with another race: the lookup below is compared by address, so it must
    // give the earlier entry itself and not an equal copy.
    config._warleaderConfigs.push_back(Testing::MakeWarleaderConfig(WarleaderId::Warleader2, Race::Kingdom, {0}));
    EXPECT_EQ(config.GetWarleadersConfig(WarleaderId::Warleader2), &config._warleaderConfigs[0]);
    EXPECT_EQ(config.GetWarleadersConfig(WarleaderId::Warleader1), nullptr);
}

TEST(WarleadersConfig, SharedEntryKeepsTheAssetAlive) {
    auto config = Testing::MakeWarleadersConfig();
    std::shared_ptr<const WarleaderConfig> entry = SharedWarleaderConfig(config, WarleaderId::Warleader2);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry.get(), config->GetWarleadersConfig(WarleaderId::Warleader2));
    // A weak pointer does not own the asset, so once config is reset, entry is what keeps it from
    // expiring.
    std::weak_ptr<const WarleadersConfig> asset = config;
    config.reset();
    EXPECT_FALSE(asset.expired());
    EXPECT_EQ(entry->Race, Race::Immortals);
    EXPECT_EQ(SharedWarleaderConfig(nullptr, WarleaderId::Warleader1), nullptr);
}

TEST(WarleadersConfig, JsonRoundTripUsesTheAssetsFieldNames) {
    auto config = Testing::MakeWarleadersConfig({0, 250});
    const std::string text = Engine::JsonUtility::ToJson(*config);
    auto json = Engine::JsonUtility::Json::parse(text);
    EXPECT_EQ(json["kind"], "WarleadersConfig");
    ASSERT_TRUE(json["_warleaderConfigs"].is_array());
    const auto& first = json["_warleaderConfigs"][0];
    EXPECT_EQ(first["Race"], 1);
    EXPECT_EQ(first["Avatar"], "WarleaderKingdom");
    EXPECT_EQ(first["Id"], 0);
    EXPECT_EQ(first["Levels"][1]["RequiredExperience"], 250);
    EXPECT_TRUE(first["Levels"][1]["Stats"].contains("CastleAttackSpeed"));
    // Text is compared with text, so a value that changes while being read back shows up here.
    EXPECT_EQ(Engine::JsonUtility::ToJson(Engine::JsonUtility::FromJson<WarleadersConfig>(text)), text);
}
