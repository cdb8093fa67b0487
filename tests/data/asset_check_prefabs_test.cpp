/*
 * Checks how the asset check treats prefab names that are not registered. The fixture writes a
 * small asset tree into a temporary directory, with one file per kind of asset that names a
 * prefab, and starts each test with an empty prefab registry. A test then registers prefabs or
 * changes the options, runs the check once and looks through its faults. The tests look for
 * particular faults and do not require the whole result to be free of others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "data/asset_check.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_registry.h"
#include "support/game_fixture.h"

using namespace Torvane;

namespace {

// Assets that name one prefab of each family the check follows.
class AssetCheckPrefabsTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The registry is static and outlives a test, so it is emptied both here and in TearDown;
        // a prefab left over from another test would hide an expected fault.
        Engine::PrefabRegistry::Clear();
        Asset("units/Knight1.json", R"({"kind": "KnightLevel1Config", "template": "Unit/Knight1", "icon": "i",
            "unitKind": "Knight", "type": "Knight1"})");
        Asset("projectiles/Arrow.json", R"({"kind": "ArrowConfig", "template": "Projectile/Arrow", "speed": 1,
            "hitDistance": 1, "destroyDelay": 1})");
        // This effect names two prefabs, and each must be reported under its own field.
        Asset("effects/Vampirism.json", R"({"kind": "VampirismEffectConfig", "duration": 1,
            "baseTemplate": "Effect/Vampirism", "template": "Effect/VampirismOwn"})");
        // A list of prefabs, so a fault has to carry the index: the second entry is reported as
        // destroyEffects[1].
        Asset("effects/DestroyEffects.json", R"({"kind": "DestroyEffectsConfig",
            "destroyEffects": ["DestroyEffect/Kingdom", "DestroyEffect/Immortals"]})");
        Asset("castles/KingdomCastle.json", R"({"kind": "CastleConfig", "template": "Castle/Kingdom", "goldDelay": 5,
            "goldIncome": 10, "race": "Kingdom", "maxHp": 4000, "material": "m"})");
        Asset("spells/KingdomVolley.json", R"({"kind": "SpellAsset", "PointerTexture": "p", "Icon": "i",
            "Spell": "Spell/Volley", "Race": "Kingdom", "SpellType": "Arrows"})");
        options.assetsRoot = assets.path();
        options.checkPrefabs = true;
    }
    void TearDown() override {
        Engine::PrefabRegistry::Clear();
        GameFixture::TearDown();
    }

    // Creates the parent folders first, because an ofstream does not create directories and would
    // fail without throwing.
    void Asset(const std::string& relative, const std::string& text) {
        auto path = assets.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // The check needs only the name to be registered, so the prefab's build function does nothing.
    static void Register(const char* name) {
        Engine::PrefabRegistry::Register(Engine::Prefab(name, [](Engine::GameObject&) {}));
    }
    // Matches file, field and message exactly, so a change in the wording of a message breaks the
    // tests that use it.
    static bool HasFault(const Data::AssetCheckResult& result, const std::string& file, const std::string& field,
                         const std::string& message) {
        return std::any_of(result.faults.begin(), result.faults.end(), [&](const Engine::AssetFault& f) {
            return f.file == file && f.field == field && f.message == message;
        });
    }
    // Counts only faults whose message mentions a prefab, so other complaints about these minimal
    // assets do not fail a test.
    static bool HasFaultIn(const Data::AssetCheckResult& result, const std::string& file) {
        return std::any_of(result.faults.begin(), result.faults.end(),
                           [&](const Engine::AssetFault& f) { return f.file == file && f.message.find("prefab") != std::string::npos; });
    }
    static bool Says(const Data::AssetCheckResult& result, const std::string& line) {
        return std::find(result.summary.begin(), result.summary.end(), line) != result.summary.end();
    }

    Testing::TempDir assets;
    Data::AssetCheckOptions options;
};

// With the registry empty, each name asserted here must be reported with its file, relative to the
// assets root, and the field that holds it.
TEST_F(AssetCheckPrefabsTest, EveryUnregisteredPrefabIsAFaultNamingFileAndField) {
    Data::AssetCheckResult result = Data::CheckAssets(options);
    EXPECT_TRUE(HasFault(result, "units/Knight1.json", "template", "prefab \"Unit/Knight1\" is not registered"));
    EXPECT_TRUE(HasFault(result, "projectiles/Arrow.json", "template", "prefab \"Projectile/Arrow\" is not registered"));
    EXPECT_TRUE(HasFault(result, "effects/Vampirism.json", "baseTemplate", "prefab \"Effect/Vampirism\" is not registered"));
    EXPECT_TRUE(HasFault(result, "effects/Vampirism.json", "template", "prefab \"Effect/VampirismOwn\" is not registered"));
    EXPECT_TRUE(HasFault(result, "effects/DestroyEffects.json", "destroyEffects[1]",
                         "prefab \"DestroyEffect/Immortals\" is not registered"));
    EXPECT_TRUE(HasFault(result, "castles/KingdomCastle.json", "template", "prefab \"Castle/Kingdom\" is not registered"));
    EXPECT_TRUE(HasFault(result, "spells/KingdomVolley.json", "Spell", "prefab \"Spell/Volley\" is not registered"));
}

// These eight names are all the prefabs the fixture's assets mention. A new prefab in SetUp has to
// be added here too, or its file will be reported.
TEST_F(AssetCheckPrefabsTest, RegisteredPrefabsPass) {
    for (const char* name : {"Unit/Knight1", "Projectile/Arrow", "Effect/Vampirism", "Effect/VampirismOwn",
                             "DestroyEffect/Kingdom", "DestroyEffect/Immortals", "Castle/Kingdom", "Spell/Volley"})
        Register(name);
    Data::AssetCheckResult result = Data::CheckAssets(options);
    for (const char* file : {"units/Knight1.json", "projectiles/Arrow.json", "effects/Vampirism.json",
                             "effects/DestroyEffects.json", "castles/KingdomCastle.json", "spells/KingdomVolley.json"})
        EXPECT_FALSE(HasFaultIn(result, file)) << file;
}

// Knight1's prefab is still unregistered, so the same file that gives a fault in the first test
// shows that the option alone silences it.
TEST_F(AssetCheckPrefabsTest, WithoutThePrefabCheckNothingIsSaidAboutPrefabs) {
    options.checkPrefabs = false;
    Data::AssetCheckResult result = Data::CheckAssets(options);
    EXPECT_FALSE(HasFaultIn(result, "units/Knight1.json"));
}

}  // namespace
