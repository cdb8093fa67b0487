/*
 * Checks an attacking tower as a whole: its starting values, the materials it shows for each team,
 * and the turning of its gun. MakeTower supplies a tower from rangeConfig, Enemy puts a target on
 * the field, and Step lets the gun turn towards it. Freezing and pausing are checked through
 * CanAttack, the attack's own paused flag and the direction of the gun.
 */
#include "buildings/attacking_building.h"

#include <gtest/gtest.h>

#include "buildings/tower_fixture.h"
#include "engine/math/quaternion.h"

namespace Torvane {
namespace {

using Engine::Vector3;

class AttackingBuildingTest : public Testing::TowerFixture {
protected:
    // The index follows the order of the behavior's renderers: 0 is the tower base and 1 the roof.
    // It must be in range, as nothing checks it.
    static std::string MaterialOf(AttackingBuilding& tower, std::size_t renderer) {
        return tower.Behavior()->Renderers()[renderer]->material().name;
    }
    /// The horizontal direction the gun points along.
    static Vector3 Aim(AttackingBuilding& tower) {
        Vector3 f = tower.gun->forward();
        // Dropping the height before normalizing leaves a unit vector in the ground plane, so x or
        // z near 1 or -1 means the gun faces along that axis.
        f.y = 0;
        return f.normalized();
    }
};

TEST_F(AttackingBuildingTest, InitMakesALevelOneTowerAndPreparesItsAttack) {
    AttackingBuilding& tower = MakeTower(rangeConfig);
    EXPECT_EQ(tower.Lvl(), 1);
    EXPECT_EQ(tower.stats->Hp(), 100);
    EXPECT_EQ(AttackOf(tower).AttackRange(), kRange);
    EXPECT_TRUE(AttackOf(tower).Searching());
    EXPECT_TRUE(AttackOf(tower).ReadyToAttack());
}

TEST_F(AttackingBuildingTest, TheComputersTowerTakesTheImmortalMaterialsWhenPlaced) {
    AttackingBuilding& tower = MakeTower(rangeConfig, Team::Team2, {20, 0, 0});
    EXPECT_EQ(MaterialOf(tower, 0), "ImmortalTower");
    EXPECT_EQ(MaterialOf(tower, 1), "ImmortalStone");
}

TEST_F(AttackingBuildingTest, TheUsersTowerKeepsItsOwnMaterials) {
    AttackingBuilding& tower = MakeTower(rangeConfig);
    EXPECT_EQ(MaterialOf(tower, 0), "TowerBase");
    EXPECT_EQ(MaterialOf(tower, 1), "TowerRoof");
}

TEST_F(AttackingBuildingTest, WithoutImmortalMaterialsTheComputersTowerKeepsItsLook) {
    auto* tower = rangeConfig.CreateAs<AttackingBuilding>();
    ASSERT_NE(tower, nullptr);
    // The tower is created here by hand because the materials must be gone before Place, which is
    // when the computer's tower changes its look.
    tower->immortalMaterial.reset();
    tower->immortalTowerMaterial.reset();
    tower->Behavior()->Place(Team::Team2);
    EXPECT_EQ(MaterialOf(*tower, 0), "TowerBase");
    EXPECT_EQ(MaterialOf(*tower, 1), "TowerRoof");
}

TEST_F(AttackingBuildingTest, TheGunTurnsTowardItsTarget) {
    AttackingBuilding& tower = MakeTower(rangeConfig);
    Enemy({0, 0, -5});
    Step(120);
    EXPECT_NEAR(Aim(tower).z, -1.0f, 0.01f);
}

TEST_F(AttackingBuildingTest, AFrozenTowersGunStopsFollowingItsTarget) {
    AttackingBuilding& tower = MakeTower(rangeConfig);
    Raider& raider = Enemy({5, 0, 0});
    Step(120);
    ASSERT_NEAR(Aim(tower).x, 1.0f, 0.01f);
    tower.Freeze();
    EXPECT_FALSE(tower.CanAttack());
    // The target moves from +x to +z while the tower is frozen. The gun must still point along +x
    // after 120 frames, and reach +z only after Unfreeze.
    raider.transform().SetPosition({0, 0, 5});
    Step(120);
    EXPECT_NEAR(Aim(tower).x, 1.0f, 0.01f);
    tower.Unfreeze();
    Step(120);
    EXPECT_NEAR(Aim(tower).z, 1.0f, 0.01f);
}

TEST_F(AttackingBuildingTest, PausingTheMatchFreezesTheGunButLeavesProductionAlone) {
    AttackingBuilding& tower = MakeTower(rangeConfig);
    Testing::RigGameController& match = StartMatch(false);
    match.PauseGame();
    EXPECT_FALSE(tower.CanAttack());
    EXPECT_TRUE(AttackOf(tower).Paused());
    // Pausing blocks the attack but not spawning, so the two flags must not be tied together.
    EXPECT_FALSE(tower.SpawnBlocked());
    match.ContinueGameAfterPause();
    EXPECT_TRUE(tower.CanAttack());
    EXPECT_FALSE(AttackOf(tower).Paused());
}

}  // namespace
}  // namespace Torvane
