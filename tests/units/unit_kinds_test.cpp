/*
 * Loads unit configurations from JSON text and checks which C++ class comes out. Both tests
 * register the asset kinds and the unit kinds on their own database, add a text under a ".json"
 * name and find it again without that ending. The first goes through the listed kinds, the second
 * follows one kind to its unit class.
 */
#include "units/unit_kinds.h"

#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "data/asset_kinds.h"
#include "data/config_factory_fixture.h"
#include "engine/storage/asset_database.h"
#include "units/plain_unit_kinds.h"

using namespace Torvane;

using UnitKindsTest = Testing::ConfigFactoryFixture;

TEST_F(UnitKindsTest, EveryUnitConfigurationKindLoadsAsTheClassOfItsName) {
    Engine::AssetDatabase db;
    Data::RegisterAssetKinds(db);
    RegisterUnitKinds(db);
    for (std::string_view kind : Data::UnitConfigKinds()) {
        const std::string name = "Unit" + std::string(kind);
        db.AddText(name + ".json", R"({"kind": ")" + std::string(kind) + R"(", "template": "Unit/X", "icon": "I",
            "cost": 1, "abilities": [], "unitKind": "Knight", "type": "Knight1"})");
        auto* config = db.Find<Config::BaseUnitConfig>(name);
        ASSERT_NE(config, nullptr) << kind;
        // The mangled class name carries the identifier with its length in front.
        const std::string mangled = typeid(*config).name();
        // The length keeps a class whose longer name only ends in the kind from matching:
        // KnightLevel2Config has 18 characters, so the search is for "18KnightLevel2Config".
        EXPECT_NE(mangled.find(std::to_string(kind.size()) + std::string(kind)), std::string::npos)
            << kind << " loaded as " << mangled;
    }
}

TEST_F(UnitKindsTest, ABoundKindCreatesAndPoolsItsOwnUnitClass) {
    Engine::AssetDatabase db;
    Data::RegisterAssetKinds(db);
    RegisterUnitKinds(db);
    db.AddText("Knight2.json", R"({"kind": "KnightLevel2Config", "template": "Unit/Knight2", "icon": "I",
        "cost": 1, "abilities": [], "unitKind": "Knight", "type": "Knight2"})");
    auto* config = db.Find<Config::KnightLevel2Config>("Knight2");
    ASSERT_NE(config, nullptr);
    EXPECT_NE(dynamic_cast<Config::UnitConfigOf<KnightLevel2>*>(config), nullptr);
}
