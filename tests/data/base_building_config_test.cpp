/*
 * Checks the upgrade tree of a building config and the creation of buildings from it. The tree
 * tests build nodes by hand, then count levels or update availability from a set of owned unit
 * types and read the flags back from the tree. The factory tests register a prefab under the name
 * the config uses as its template and create from it, once with a suitable component on the prefab
 * and once without.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/base_building_config.h"
#include "data/config_factory_fixture.h"
#include "data/i_configurable_building.h"
#include "engine/core/debug.h"

using namespace Torvane;
using Config::BaseBuildingConfig;
using Config::BaseUnitConfig;
using Config::BuildingUpgradeNode;
using Data::UnitType;

namespace {

// A null unit means a level that produces no unit. The node stores only the pointer, so the unit
// passed in must outlive the tree.
BuildingUpgradeNode Node(BaseUnitConfig* unit, std::vector<BuildingUpgradeNode> children = {}) {
    BuildingUpgradeNode node;
    node.Config.Unit = unit;
    node.Nodes = std::move(children);
    return node;
}

// Only the type is set, since availability is decided by comparing unit types.
BaseUnitConfig Unit(UnitType type) {
    BaseUnitConfig unit;
    unit.type = type;
    return unit;
}

}  // namespace

// A fresh config counts as one level, its root. In the tree below, the first-child path has three
// nodes while the second branch reaches five deep, so following the deepest path would give 5
// instead of 3.
TEST(BaseBuildingConfig, GetMaxLevelsFollowsTheFirstChildOnly) {
    BaseBuildingConfig building;
    EXPECT_EQ(building.GetMaxLevels(), 1);
    // root -> child -> grandchild, with two more branches on the root and a deep second branch.
    building.levelUpgradesTree = Node(nullptr, {Node(nullptr, {Node(nullptr)}),
                                                Node(nullptr, {Node(nullptr, {Node(nullptr, {Node(nullptr)})})}),
                                                Node(nullptr)});
    EXPECT_EQ(building.GetMaxLevels(), 3);
}

TEST(BaseBuildingConfig, WithNoUnitsOwnedOnlyLevelsWithoutAUnitAreAvailable) {
    BaseUnitConfig knight1 = Unit(UnitType::Knight1), knight2 = Unit(UnitType::Knight2);
    BaseBuildingConfig building;
    building.levelUpgradesTree = Node(&knight1, {Node(nullptr, {Node(&knight2)}), Node(&knight2)});
    // Set beforehand so that the false result shows the update clearing an old flag, not merely
    // leaving a default in place.
    building.levelUpgradesTree.Config.UpdateAvialable = true;
    building.UpdateLevelsAvailability({});
    const BuildingUpgradeNode& root = building.LevelUgradeTree();
    EXPECT_FALSE(root.Config.UpdateAvialable);
    EXPECT_TRUE(root.Nodes[0].Config.UpdateAvialable);
    EXPECT_FALSE(root.Nodes[0].Nodes[0].Config.UpdateAvialable);
    EXPECT_FALSE(root.Nodes[1].Config.UpdateAvialable);
}

// Each node is judged by its own unit, whatever its parent's state. With Knight1 and Knight2
// owned, the Knight3 node under the root stays unavailable, yet its Knight2 child becomes
// available.
TEST(BaseBuildingConfig, OwnedUnitTypesMakeTheirLevelsAvailableEverywhereInTheTree) {
    BaseUnitConfig knight1 = Unit(UnitType::Knight1), knight2 = Unit(UnitType::Knight2),
                   knight3 = Unit(UnitType::Knight3);
    BaseBuildingConfig building;
    building.levelUpgradesTree = Node(&knight1, {Node(&knight2, {Node(&knight3)}), Node(&knight3, {Node(&knight2)})});
    building.UpdateLevelsAvailability({UnitType::Knight1, UnitType::Knight2});
    const BuildingUpgradeNode& root = building.LevelUgradeTree();
    EXPECT_TRUE(root.Config.UpdateAvialable);
    EXPECT_TRUE(root.Nodes[0].Config.UpdateAvialable);
    EXPECT_FALSE(root.Nodes[0].Nodes[0].Config.UpdateAvialable);
    EXPECT_FALSE(root.Nodes[1].Config.UpdateAvialable);
    EXPECT_TRUE(root.Nodes[1].Nodes[0].Config.UpdateAvialable);
    // Running it again with fewer units takes availability back.
    building.UpdateLevelsAvailability({UnitType::Knight3});
    EXPECT_FALSE(building.LevelUgradeTree().Config.UpdateAvialable);
    EXPECT_TRUE(building.LevelUgradeTree().Nodes[1].Config.UpdateAvialable);
}

namespace {

// Records which config arrived and how often Init ran, to show that creation initialises a
// building once and with the original config object.
struct TestBuilding : Engine::Behaviour, Config::IConfigurableBuilding {
    const BaseBuildingConfig* config = nullptr;
    int inits = 0;
    void Init(const BaseBuildingConfig& c) override {
        config = &c;
        ++inits;
    }
};

}  // namespace

using BuildingFactoryTest = Testing::ConfigFactoryFixture;

TEST_F(BuildingFactoryTest, CreateMakesANewBuildingEachTimeAndInitsIt) {
    RegisterPrefabWith<TestBuilding>("Building/Test");
    BaseBuildingConfig config;
    config.templatePrefab = "Building/Test";
    // No cached instance is handed out: the two calls must give different buildings, and creating
    // the second must not run Init again on the first.
    auto* first = config.CreateAs<TestBuilding>();
    auto* second = config.CreateAs<TestBuilding>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->config, &config);
    EXPECT_EQ(first->inits, 1);
}

// A registered prefab is not enough: its object must carry a configurable building component,
// otherwise Create returns null and logs an error.
TEST_F(BuildingFactoryTest, TemplateWithoutABuildingIsAnError) {
    Engine::PrefabRegistry::Register(Engine::Prefab("Building/Empty", [](Engine::GameObject&) {}));
    BaseBuildingConfig config;
    // The error message quotes this identity, as kind followed by asset name, so it has to be set
    // before Create is called.
    config.SetAssetIdentity("Tent", "KnightTentConfig");
    config.templatePrefab = "Building/Empty";
    Engine::LogCapture log;
    EXPECT_EQ(config.Create(), nullptr);
    EXPECT_TRUE(log.HasError("KnightTentConfig \"Tent\": template prefab \"Building/Empty\" makes no"));
}
