/*
 * Exercises the saving and loading of buildings, units and warleaders as JSON text in PlayerPrefs,
 * one key per record. The getters return an optional, so a missing record and an unreadable one
 * both read as nothing, but the unreadable one is also logged and copied to a backup key. The
 * tests look at the raw preference text as well as the parsed result, which pins the stored
 * format.
 */
#include "progression/player_progress_service.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/debug.h"
#include "engine/storage/player_prefs.h"
#include "support/storage_fixture.h"

using namespace Torvane;
using namespace Torvane::Warleaders;
using Config::BuildingType;
using Data::UnitType;
using Engine::PlayerPrefs;
using Services::PlayerProgressService;

namespace {
using PlayerProgressServiceTest = Testing::StorageFixture;
}  // namespace

TEST_F(PlayerProgressServiceTest, AbsentKeysReadAsNothing) {
    PlayerProgressService service;
    EXPECT_FALSE(service.GetUserBuildings());
    EXPECT_FALSE(service.GetUserUnits());
    EXPECT_FALSE(service.GetWarleaders());
}

TEST_F(PlayerProgressServiceTest, RecordsAreStoredUnderTheirKeysWithTheirFieldNames) {
    PlayerProgressService service;
    service.SaveBuildings({{{BuildingType::Tent}, {BuildingType::AxeBarrack}}});
    service.SaveUnits({{{UnitType::Angel1}, {UnitType::Ballista1}}});
    service.SaveWarleaders({{{120, 2, WarleaderId::Warleader1}, {0, 1, WarleaderId::Warleader2}}});

    // Enumerators are stored as numbers, for example Tent as 0 and AxeBarrack as 4, so renumbering
    // an enum would change the meaning of records already saved.
    EXPECT_EQ(PlayerPrefs::GetString("user_buildings"), R"({"OpenedBuildings":[{"BuildingType":0},{"BuildingType":4}]})");
    EXPECT_EQ(PlayerPrefs::GetString("user_units"), R"({"OpenedUnits":[{"UnitType":12},{"UnitType":26}]})");
    EXPECT_EQ(PlayerPrefs::GetString("user_warleader"),
              R"({"Warleaders":[{"Experience":120,"Level":2,"Id":0},{"Experience":0,"Level":1,"Id":1}]})");

    // A fresh store connection reads back what was written.
    PlayerPrefs::Close();
    auto buildings = service.GetUserBuildings();
    ASSERT_TRUE(buildings);
    EXPECT_EQ(buildings->OpenedBuildings,
              (std::vector<UserBuildingAsset>{{BuildingType::Tent}, {BuildingType::AxeBarrack}}));
    auto units = service.GetUserUnits();
    ASSERT_TRUE(units);
    EXPECT_EQ(units->OpenedUnits, (std::vector<UserUnitAsset>{{UnitType::Angel1}, {UnitType::Ballista1}}));
    auto warleaders = service.GetWarleaders();
    ASSERT_TRUE(warleaders);
    ASSERT_EQ(warleaders->Warleaders.size(), 2u);
    EXPECT_EQ(warleaders->Warleaders[0].Experience, 120);
    EXPECT_EQ(warleaders->Warleaders[0].Level, 2);
    EXPECT_EQ(warleaders->Warleaders[1].Id, WarleaderId::Warleader2);
}

TEST_F(PlayerProgressServiceTest, UnreadableTextReadsAsNothingAndIsKept) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Three ways to fail: text that is cut off, valid JSON with an object where the list belongs,
    // and text that is not JSON.
    const Case cases[] = {
        {"user_buildings", "{\"OpenedBuildings\":[{\"BuildingType\":"},
        {"user_units", R"({"OpenedUnits":{"UnitType":12}})"},
        {"user_warleader", "not json"},
    };
    PlayerProgressService service;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerPrefs::SetString(c.key, c.text);
        // A new capture for each case makes the count of one error below cover this read alone.
        Engine::LogCapture log;
        const bool read = std::string(c.key) == "user_buildings" ? service.GetUserBuildings().has_value()
                          : std::string(c.key) == "user_units"   ? service.GetUserUnits().has_value()
                                                                 : service.GetWarleaders().has_value();
        EXPECT_FALSE(read);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(log.HasError(std::string("\"") + c.key + "\""));
        EXPECT_TRUE(log.HasError(std::string(c.key) + ".unreadable"));
        EXPECT_EQ(PlayerPrefs::GetString(std::string(c.key) + ".unreadable"), c.text);
        EXPECT_EQ(PlayerPrefs::GetString(c.key), c.text);  // reading alone replaces nothing
    }
}

TEST_F(PlayerProgressServiceTest, EachDifferentUnreadableTextGetsItsOwnBackup) {
    PlayerProgressService service;
    PlayerPrefs::SetString("user_units", "first");
    EXPECT_EQ(service.KeepOriginal("user_units"), "user_units.unreadable");
    EXPECT_EQ(service.KeepOriginal("user_units"), "user_units.unreadable");  // same text, kept once
    PlayerPrefs::SetString("user_units", "second");
    // The first backup name already holds a different text, so a numbered name is used and "first"
    // survives.
    EXPECT_EQ(service.KeepOriginal("user_units"), "user_units.unreadable.2");
    EXPECT_EQ(PlayerPrefs::GetString("user_units.unreadable"), "first");
    EXPECT_EQ(PlayerPrefs::GetString("user_units.unreadable.2"), "second");
    // A key holding an int is backed up too, as its decimal text.
    PlayerPrefs::SetInt("user_buildings", 7);
    EXPECT_EQ(service.KeepOriginal("user_buildings"), "user_buildings.unreadable");
    EXPECT_EQ(PlayerPrefs::GetString("user_buildings.unreadable"), "7");
    // With nothing stored there is nothing to keep: the returned name is empty and no backup key
    // appears.
    EXPECT_EQ(service.KeepOriginal("absent"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("absent.unreadable"));
}
