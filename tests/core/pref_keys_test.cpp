/*
 * Checks the names under which progress is stored: nothing exists in an empty store, and building
 * indexes get a separate key per race. The key is the race name followed by a fixed ending, and
 * its value is an IndexHolder written as JSON.
 */
#include "core/pref_keys.h"

#include <gtest/gtest.h>

#include "core/index_holder.h"
#include "engine/storage/json_utility.h"
#include "engine/storage/player_prefs.h"
#include "support/storage_fixture.h"

using namespace Torvane::Core;
using Torvane::IndexHolder;
using Torvane::Engine::JsonUtility;
using Torvane::Engine::PlayerPrefs;

using PrefKeysTest = Torvane::Testing::StorageFixture;

TEST_F(PrefKeysTest, AFreshInstallationHasNoneOfTheKeys) {
    for (std::string_view key : {PrefKeys::TutorialPassed, PrefKeys::PVETutorial, PrefKeys::DuelTutorial,
                                 PrefKeys::WarleaderTutorial, PrefKeys::MainMenuTutorial, PrefKeys::LastRace,
                                 PrefKeys::PlayerScore, PrefKeys::PlayerMaxScore, PrefKeys::CampaignData,
                                 PrefKeys::UserBuildings, PrefKeys::UserUnits, PrefKeys::UserWarleader})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // This key is built from a race name, so it cannot stand in the list above as a constant.
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::BuildingIndexes("Kingdom")));
}

TEST_F(PrefKeysTest, EachRaceKeepsItsOwnBuildingIndexes) {
    EXPECT_EQ(PrefKeys::BuildingIndexes("Kingdom"), "KingdomBuildingIndexes");
    EXPECT_EQ(PrefKeys::BuildingIndexes("Immortals"), "ImmortalsBuildingIndexes");

    PlayerPrefs::SetString(PrefKeys::BuildingIndexes("Kingdom"), JsonUtility::ToJson(IndexHolder{{0, 2, 3}}));
    PlayerPrefs::SetString(PrefKeys::BuildingIndexes("Immortals"), JsonUtility::ToJson(IndexHolder{{1, 1, 4}}));
    // Writing Kingdom a second time replaces its first list and must leave the Immortals entry,
    // written in between, as it was.
    PlayerPrefs::SetString(PrefKeys::BuildingIndexes("Kingdom"), JsonUtility::ToJson(IndexHolder{{4, 2, 0}}));

    // The key and the JSON are spelled out so that a change to either, which would cut players off
    // from data already saved, fails here.
    EXPECT_EQ(PlayerPrefs::GetString("KingdomBuildingIndexes"), R"({"indexes":[4,2,0]})");
    EXPECT_EQ(JsonUtility::FromJson<IndexHolder>(PlayerPrefs::GetString("ImmortalsBuildingIndexes")).indexes,
              (std::vector<int>{1, 1, 4}));
}
