/*
 * Checks how JSON config kinds become factory objects once a concrete config class is bound to
 * them. Each test registers the known kinds in a fresh database, binds the small test classes
 * where needed, and only then adds asset text, so that loading can create the bound class. Finding
 * an asset by the bound type shows that the binding took effect, and creating from it shows that
 * the config reaches the new component.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/asset_kinds.h"
#include "data/config_factory_fixture.h"
#include "data/i_configurable_unit.h"
#include "data/unit_config_of.h"
#include "engine/storage/asset_database.h"

using namespace Torvane;

namespace {

// Keeps the address of the config passed to Init, so a test can tell that the very object from the
// database was used and not a copy.
struct BoundKnight : Engine::Behaviour, Config::IConfigurableUnit {
    const Config::BaseUnitConfig* config = nullptr;
    void Init(const Config::BaseUnitConfig& c, Team, int) override { config = &c; }
};
class BoundKnightConfig : public Config::UnitConfigOf<BoundKnight> {};

struct BoundArrow : Engine::Behaviour, IConfigurableProjectile {
    void Init(const ProjectileConfig&) override {}
};
class BoundArrowConfig : public ProjectileConfigOf<BoundArrow, SetUp::NewOnly> {};

struct BoundEffect : Engine::Behaviour, IConfigurableEffect {
    void Init(const EffectConfig&) override {}
};
// The two effect configs differ only in their base class, yet each fits just one of the effect
// kinds tried below; the binding test depends on that difference.
class BoundVampirismConfig : public TemplatedEffectConfigOf<BoundEffect> {};
class BoundHammerConfig : public EffectConfigOf<BoundEffect> {};

// Shared by the bound and the unbound test, so the binding is the only difference in how the same
// text loads.
constexpr const char* kKnight = R"({"kind": "KnightLevel1Config", "template": "Unit/Knight1", "icon": "Icon/Unit/Knight1",
    "cost": 12, "abilities": [{"modifiers": [{"statType": "Armor", "modifierType": "Increase", "value": 2}]}],
    "unitKind": "Knight", "type": "Knight1"})";

}  // namespace

using AssetKindsTest = Testing::ConfigFactoryFixture;

TEST_F(AssetKindsTest, BoundKindLoadsAsItsFactoryClassWithEveryField) {
    Engine::AssetDatabase db;
    Data::RegisterAssetKinds(db);
    Data::BindUnitConfig<BoundKnightConfig>(db, "KnightLevel1Config");
    db.AddText("units/Knight1.json", kKnight);
    db.Link();
    // The streamed text is evaluated only when the assertion fails, so at(0) is not reached with
    // an empty fault list.
    ASSERT_TRUE(db.Ok()) << db.faults().at(0).ToString();
    auto* config = db.Find<BoundKnightConfig>("Knight1");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Cost(), 12);
    EXPECT_EQ(config->UnitKind(), Config::UnitKind::Knight);
    ASSERT_EQ(config->Abilities().size(), 1u);
    EXPECT_FLOAT_EQ(config->Abilities()[0].modifiers[0].value, 2);

    // Loading and linking succeeded without this prefab; it is needed only now, when the config
    // creates a unit from its template.
    RegisterPrefabWith<BoundKnight>("Unit/Knight1");
    auto* knight = config->CreateAs<BoundKnight>(Team::Team1);
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(knight->config, config);
}

// An unbound kind still loads as plain data that can be found through the base type. Creating from
// it returns null and logs an error naming the kind and the asset.
TEST_F(AssetKindsTest, UnboundKindLoadsButCannotCreate) {
    Engine::AssetDatabase db;
    Data::RegisterAssetKinds(db);
    db.AddText("units/Knight1.json", kKnight);
    db.Link();
    auto* config = db.Find<Config::BaseUnitConfig>("Knight1");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(dynamic_cast<BoundKnightConfig*>(config), nullptr);
    Engine::LogCapture log;
    EXPECT_EQ(config->Create(Team::Team1), nullptr);
    EXPECT_TRUE(log.HasError("KnightLevel1Config \"Knight1\": no unit class is bound"));
}

// A kind accepts only a class of its own family. Units, projectiles and effects do not mix, and
// among effects a templated class fits VampirismEffectConfig but not HammerEffectConfig, and the
// other way round.
TEST_F(AssetKindsTest, BindingChecksTheFamilyOfTheKind) {
    Engine::AssetDatabase db;
    Data::RegisterAssetKinds(db);
    EXPECT_THROW(Data::BindUnitConfig<BoundKnightConfig>(db, "ArrowConfig"), std::invalid_argument);
    EXPECT_THROW(Data::BindProjectileConfig<BoundArrowConfig>(db, "KnightLevel1Config"), std::invalid_argument);
    EXPECT_THROW(Data::BindEffectConfig<BoundVampirismConfig>(db, "HammerEffectConfig"), std::invalid_argument);
    EXPECT_THROW(Data::BindEffectConfig<BoundHammerConfig>(db, "VampirismEffectConfig"), std::invalid_argument);
    // These kinds were just refused other classes, so a failed binding must leave the kind free
    // for a correct one.
    EXPECT_NO_THROW(Data::BindProjectileConfig<BoundArrowConfig>(db, "ArrowConfig"));
    EXPECT_NO_THROW(Data::BindEffectConfig<BoundVampirismConfig>(db, "VampirismEffectConfig"));
    EXPECT_NO_THROW(Data::BindEffectConfig<BoundHammerConfig>(db, "HammerEffectConfig"));
    db.AddText("Arrow.json", R"({"kind": "ArrowConfig", "template": "P", "speed": 1, "hitDistance": 1, "destroyDelay": 1})");
    db.AddText("Hammer1.json", R"({"kind": "HammerEffectConfig", "duration": 1, "baseTemplate": "E"})");
    // The lookup is by the bound class, so a non-null result proves that the later, valid binding
    // was used. No Link call is needed for this.
    EXPECT_NE(db.Find<BoundArrowConfig>("Arrow"), nullptr);
    EXPECT_NE(db.Find<BoundHammerConfig>("Hammer1"), nullptr);
}
