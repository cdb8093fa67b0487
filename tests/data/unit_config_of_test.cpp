/*
 * Checks how a unit configuration creates units for a team, both from a prefab and from the pool,
 * and how it fails. TestUnit records what it sees inside Init, which lets the tests check the
 * order of the steps and not just the final state. The fixture gives the configuration its
 * identity and template name, and each test registers the prefab it needs, or none to provoke the
 * error.
 */
#include <gtest/gtest.h>

#include "core/pool.h"
#include "data/i_configurable_unit.h"
#include "data/unit_config_of.h"
#include "data/config_factory_fixture.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"

using namespace Torvane;
using Config::BaseUnitConfig;
using Config::UnitConfigOf;

namespace {

struct TestUnit : Engine::Behaviour, Config::IConfigurableUnit {
    int inits = 0;
    const BaseUnitConfig* config = nullptr;
    Team team = Team::Team1;
    // The starting value of -1 is not a team layer, so an Init that never ran cannot be mistaken
    // for one that saw the right layer.
    int layerAtInit = -1;
    bool activeAtInit = false;
    void Init(const BaseUnitConfig& c, Team t, int level) override {
        ++inits;
        config = &c;
        team = t;
        layerAtInit = gameObject().layer();
        activeAtInit = gameObject().activeSelf();
        // Checked inside Init, so it holds for each unit the tests create, including the second
        // set-up of a pooled one.
        EXPECT_EQ(level, 1);
    }
};
struct OtherUnit : Engine::Behaviour, Config::IConfigurableUnit {
    void Init(const BaseUnitConfig&, Team, int) override {}
};

// Deriving from UnitConfigOf binds the configuration to TestUnit; a plain BaseUnitConfig has no
// such binding, as the last test shows.
class TestUnitConfig : public UnitConfigOf<TestUnit> {};

class UnitFactoryTest : public Testing::ConfigFactoryFixture {
protected:
    void SetUp() override {
        ConfigFactoryFixture::SetUp();
        config.SetAssetIdentity("Knight1", "KnightLevel1Config");
        config.templatePrefab = "Unit/Test";
    }
    TestUnitConfig config;
};

}  // namespace

// The prefab is registered as inactive, so the active state must come from the creation. The
// values stored by Init show that both the layer and the activation are in place before it runs.
TEST_F(UnitFactoryTest, NewUnitIsOnItsTeamLayerActiveAndInitialisedWithTheConfig) {
    RegisterPrefabWith<TestUnit>("Unit/Test", false);
    auto* unit = config.CreateAs<TestUnit>(Team::Team2);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->gameObject().layer(), 12);
    EXPECT_TRUE(unit->gameObject().activeSelf());
    EXPECT_EQ(unit->inits, 1);
    EXPECT_EQ(unit->config, &config);
    EXPECT_EQ(unit->team, Team::Team2);
    EXPECT_EQ(unit->layerAtInit, 12);  // the layer is set before Init
    EXPECT_TRUE(unit->activeAtInit);
}

// A unit made for team 1 is on layer 11 and has to move to layer 12 when team 2 reuses it. Init
// runs again, giving a count of 2, so the team is replaced too.
TEST_F(UnitFactoryTest, PooledUnitThatServedTeam1MovesToLayer12) {
    RegisterPrefabWith<TestUnit>("Unit/Test");
    auto* first = config.CreateAs<TestUnit>(Team::Team1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().layer(), 11);
    first->gameObject().SetActive(false);
    Core::Pool::I().Put(first);

    auto* again = config.CreateAs<TestUnit>(Team::Team2);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->gameObject().layer(), 12);
    EXPECT_TRUE(again->gameObject().activeSelf());
    EXPECT_EQ(again->inits, 2);
    EXPECT_EQ(again->team, Team::Team2);
    // One object in total shows that the pooled unit was reused and no second one was made beside
    // it.
    EXPECT_EQ(Engine::World::FindObjectsOfType<TestUnit>(true).size(), 1u);
}

// The prefab exists but carries OtherUnit, so creation returns null with an error. After a step no
// OtherUnit may remain in the world.
TEST_F(UnitFactoryTest, TemplateWithoutTheUnitClassIsAnErrorAndLeavesNothing) {
    RegisterPrefabWith<OtherUnit>("Unit/Test");
    Engine::LogCapture log;
    EXPECT_EQ(config.Create(Team::Team1), nullptr);
    EXPECT_TRUE(log.HasError("KnightLevel1Config \"Knight1\": template prefab \"Unit/Test\" makes no"));
    Step();
    EXPECT_TRUE(Engine::World::FindObjectsOfType<OtherUnit>(true).empty());
}

TEST_F(UnitFactoryTest, UnknownTemplateAndUnboundKindAreErrors) {
    Engine::LogCapture log;
    EXPECT_EQ(config.Create(Team::Team1), nullptr);
    EXPECT_TRUE(log.HasError("no prefab named \"Unit/Test\""));

    // It has the same identity as the fixture's configuration, so the different error comes from
    // the missing class binding and not from the names.
    BaseUnitConfig unbound;
    unbound.SetAssetIdentity("Knight1", "KnightLevel1Config");
    EXPECT_EQ(unbound.Create(Team::Team1), nullptr);
    EXPECT_TRUE(log.HasError("no unit class is bound to kind \"KnightLevel1Config\""));
}
