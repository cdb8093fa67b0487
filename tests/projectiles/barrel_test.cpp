/*
 * Checks what three kinds of barrel do when their building is destroyed: pay gold, hurt the
 * enemies around it, or leave a slowing area. SetUp registers one prefab for each kind and tunes
 * its config, MakeBarrel creates and places the building, and Destroy sets off the effect. Tests
 * of an incomplete barrel point the config at a barer prefab and read the logged error through
 * LogCapture.
 */
#include "projectiles/barrel.h"

#include <string>

#include <gtest/gtest.h>

#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "engine/core/debug.h"
#include "engine/math/quaternion.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "player/gold_manager.h"
#include "projectiles/affector_fixture.h"
#include "projectiles/area_affector.h"
#include "projectiles/blow_barrel.h"
#include "projectiles/dirt_barrel.h"
#include "projectiles/gold_barrel.h"

namespace Torvane {
namespace {

using Data::StatType;
using Engine::Vector3;

/// Marks the destroy effect a barrel leaves behind.
class Debris final : public Engine::Behaviour {};

class BarrelTest : public Testing::AffectorFixture {
protected:
    static constexpr const char* kDebris = "BarrelTest/Debris";

    void SetUp() override {
        AffectorFixture::SetUp();
        // Must be set before the barrels are registered, because RegisterBarrel copies it into
        // each prefab that leaves debris.
        debris = Engine::Prefab(kDebris, [](Engine::GameObject& root) { root.AddComponent<Debris>(); });
        RegisterBarrel<Buildings::GoldBarrel>("BarrelTest/Gold", goldConfig, true);
        RegisterBarrel<Buildings::BlowBarrel>("BarrelTest/Blow", blowConfig, true);
        RegisterBarrel<Buildings::DirtBarrel>("BarrelTest/Dirt", dirtConfig, false);
        blowConfig.attackRange = 3.0f;
        blowConfig.damage = 40.0f;
        // The level values come after RegisterBarrel, which assigns a whole new upgrade tree and
        // would overwrite them. It also adds the node that Nodes[0] refers to.
        goldConfig.levelUpgradesTree.Config.GoldIncome = 75;
        goldConfig.levelUpgradesTree.Nodes[0].Config.GoldIncome = 500;  // only the first level pays
        // For a dirt barrel, Delay becomes the area's duration in seconds and Damage the amount
        // taken off Speed: 4 and 1.5 at the first level, 6 and 2 after the upgrade.
        dirtConfig.levelUpgradesTree.Config.Delay = 4;
        dirtConfig.levelUpgradesTree.Config.Damage = 1.5f;
        dirtConfig.levelUpgradesTree.Nodes[0].Config.Delay = 6;
        dirtConfig.levelUpgradesTree.Nodes[0].Config.Damage = 2.0f;
    }

    /// A barrel building: the fixture's building parts without a producer, and the barrel.
    template <class TBarrel>
    void RegisterBarrel(const std::string& prefab, Config::BaseBuildingConfig& barrelConfig, bool withDebris) {
        // Captured by value below, so the prefab keeps its own effect. A kind without debris gets
        // an empty prefab here.
        Engine::Prefab effect = withDebris ? debris : Engine::Prefab();
        Engine::PrefabRegistry::Register(Engine::Prefab(prefab, [effect](Engine::GameObject& root) {
            BuildBuilding(root, {.producer = false});
            auto& barrel = root.AddComponent<TBarrel>();
            barrel.building = root.GetComponent<Building>();
            barrel.destroyEffectTemplate = effect;
            // Decided at compile time, so the other barrel kinds need no dirtTemplate member. The
            // area prefab is looked up when a barrel is built, and must be registered by then.
            if constexpr (std::is_same_v<TBarrel, Buildings::DirtBarrel>)
                barrel.dirtTemplate = *Engine::PrefabRegistry::Find(kAreaPrefab);
        }));
        barrelConfig.SetAssetIdentity(prefab, "BarracksConfig");
        barrelConfig.templatePrefab = prefab;
        barrelConfig.levelUpgradesTree = Level(1, 50, 0, nullptr, 0, 10, 0, "Box");
        // A second level, so that UpgradeBuilding(0) has a node to move to.
        barrelConfig.levelUpgradesTree.Nodes.push_back(Level(2, 80, 0, nullptr, 50, 20, 0, "Box"));
    }

    // Creates the building from a registered config, moves it, places it for the team and runs a
    // frame. The move comes before Place, so the barrel is already at its spot when it is placed.
    // Throws std::logic_error if the config makes no building.
    Building& MakeBarrel(Config::BaseBuildingConfig& barrelConfig, Vector3 position = {},
                         Torvane::Team team = Torvane::Team::Team1) {
        auto* building = barrelConfig.CreateAs<Building>();
        if (!building) throw std::logic_error("BarrelTest: the factory made no barrel");
        building->Behavior()->MoveTo(position);
        building->Behavior()->Place(team);
        Step(1);
        return *building;
    }

    static int DebrisCount() { return static_cast<int>(Engine::World::FindObjectsOfType<Debris>().size()); }

    Engine::Prefab debris;
    Config::BaseBuildingConfig goldConfig;
    Config::BaseBuildingConfig blowConfig;
    Config::BaseBuildingConfig dirtConfig;
};

TEST_F(BarrelTest, AGoldBarrelPaysThePlayerTheFirstLevelsIncomeOnce) {
    // The player is paid whichever side owned the barrel, and the bot's gold stays as it was.
    for (Torvane::Team owner : {Team::Team1, Team::Team2}) {
        SCOPED_TRACE(static_cast<int>(owner));
        Building& barrel = MakeBarrel(goldConfig, {5, 0, 0}, owner);
        // The upgraded level is worth 500, so a payout of 75 shows that the first level's income
        // is used.
        barrel.UpgradeBuilding(0, owner);
        // Read after the upgrade, so that whatever the upgrade does to the gold stays out of the
        // comparison.
        const int before = gold->UserGoldAmount();
        const int botBefore = gold->BotGoldAmount();
        barrel.Destroy();
        // The second call must add nothing: the gold ends at before + 75, not before + 150, with a
        // single piece of debris.
        barrel.Destroy();
        Step(1);
        EXPECT_EQ(gold->UserGoldAmount(), before + 75);
        EXPECT_EQ(gold->BotGoldAmount(), botBefore);
        EXPECT_EQ(DebrisCount(), 1);
        // Cleared by hand so that the next owner's debris count starts from zero.
        for (Debris* d : Engine::World::FindObjectsOfType<Debris>()) Engine::World::DestroyImmediate(&d->gameObject());
    }
}

TEST_F(BarrelTest, AGoldBarrelWithoutAnEffectStillPaysAndSaysWhatIsMissing) {
    Engine::PrefabRegistry::Register(Engine::Prefab("BarrelTest/BareGold", [](Engine::GameObject& root) {
        BuildBuilding(root, {.producer = false});
        // The building is set but the destroy effect is left out, which is the one gap this test
        // is about.
        root.AddComponent<Buildings::GoldBarrel>().building = root.GetComponent<Building>();
    }));
    // Only the prefab name changes; the upgrade tree with its income of 75 stays.
    goldConfig.templatePrefab = "BarrelTest/BareGold";
    Building& barrel = MakeBarrel(goldConfig);
    const int before = gold->UserGoldAmount();
    // Capturing starts after the barrel stands, so the error has to come from Destroy.
    Engine::LogCapture capture;
    barrel.Destroy();
    EXPECT_EQ(gold->UserGoldAmount(), before + 75);
    EXPECT_TRUE(capture.HasError("destroyEffectTemplate"));
}

TEST_F(BarrelTest, ABlowBarrelHurtsTheEnemiesWithinItsRangeOnce) {
    Building& barrel = MakeBarrel(blowConfig, {0, 0, 0});
    Unit& near = MakeUnit(Team::Team2, {2, 0, 0});
    Unit& edge = MakeUnit(Team::Team2, {0, 0, -3});
    // About 7 away in a straight line but 1 along the ground. It is hit all the same, so height
    // does not count towards the range of 3.
    Unit& flyer = MakeUnit(Team::Team2, {1, 7, 0}, true);
    Unit& far = MakeUnit(Team::Team2, {3.5f, 0, 0});
    Unit& own = MakeUnit(Team::Team1, {1, 0, 0});
    barrel.Destroy();
    barrel.SellBuilding();  // no longer standing: nothing happens
    Step(1);
    // Each enemy in range drops from 100 to 60 by one hit of 40. The unit at exactly 3 is
    // included, the one at 3.5 is not, and the owner's unit is spared.
    EXPECT_FLOAT_EQ(Hp(near), 60.0f);
    EXPECT_FLOAT_EQ(Hp(edge), 60.0f);
    EXPECT_FLOAT_EQ(Hp(flyer), 60.0f);
    EXPECT_FLOAT_EQ(Hp(far), 100.0f);
    EXPECT_FLOAT_EQ(Hp(own), 100.0f);
    ASSERT_EQ(DebrisCount(), 1);
    Debris* boom = Engine::World::FindObjectsOfType<Debris>().front();
    // The effect must be turned by -90 degrees about X. An angle with a tolerance absorbs the
    // rounding that an exact comparison of components would trip over.
    EXPECT_LT(Engine::Quaternion::Angle(boom->transform().rotation(), Engine::Quaternion::Euler(-90, 0, 0)), 0.01f);
}

TEST_F(BarrelTest, ADirtBarrelLeavesDirtOfItsCurrentLevel) {
    struct Case {
        bool upgraded;
        float duration;
        float slowed;
    };
    // From a Speed of 3, the first level leaves 3 - 1.5 = 1.5 for 4 seconds and the upgraded one 3
    // - 2 = 1 for 6 seconds.
    const Case cases[] = {{false, 4.0f, 1.5f}, {true, 6.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upgraded);
        Building& barrel = MakeBarrel(dirtConfig, {0, 0, 0});
        if (c.upgraded) barrel.UpgradeBuilding(0);
        barrel.Destroy();
        // No frame runs after Destroy, so the area must exist as soon as that call returns.
        auto areas = Engine::World::FindObjectsOfType<Affectors::AreaAffector>();
        ASSERT_EQ(areas.size(), 1u);
        Affectors::AreaAffector& dirt = *areas.front();
        EXPECT_EQ(dirt.TargetTeam, Team::Team2);
        EXPECT_FLOAT_EQ(dirt.Duration(), c.duration);
        ASSERT_EQ(dirt.statModifiers.size(), 1u);
        EXPECT_EQ(dirt.statModifiers[0].statType, StatType::Speed);
        EXPECT_EQ(dirt.statModifiers[0].modifierType, ModifierType::Increase);

        Unit& enemy = MakeUnit(Team::Team2, {1, 0, 0});
        Unit& own = MakeUnit(Team::Team1, {-1, 0, 0});
        Step(2);
        EXPECT_FLOAT_EQ(Speed(enemy), c.slowed);
        EXPECT_FLOAT_EQ(Speed(own), 3.0f);
        // With the two frames before it, this takes the area just past its duration, so it is gone
        // and the enemy is back at 3.
        Run(c.duration);
        EXPECT_FLOAT_EQ(Speed(enemy), 3.0f);
        EXPECT_TRUE(Engine::World::FindObjectsOfType<Affectors::AreaAffector>().empty());
        Engine::World::DestroyImmediate(&enemy.gameObject());
        Engine::World::DestroyImmediate(&own.gameObject());
        Run(3.5f);  // the barrel has sunk and gone
    }
}

TEST_F(BarrelTest, ADirtBarrelWithoutATemplateLeavesNothingAndSaysSo) {
    Engine::PrefabRegistry::Register(Engine::Prefab("BarrelTest/BareDirt", [](Engine::GameObject& root) {
        BuildBuilding(root, {.producer = false});
        root.AddComponent<Buildings::DirtBarrel>().building = root.GetComponent<Building>();
    }));
    dirtConfig.templatePrefab = "BarrelTest/BareDirt";
    Building& barrel = MakeBarrel(dirtConfig);
    // Starts before Destroy, where the missing template must be reported.
    Engine::LogCapture capture;
    barrel.Destroy();
    EXPECT_TRUE(capture.HasError("dirtTemplate"));
    EXPECT_TRUE(Engine::World::FindObjectsOfType<Affectors::AreaAffector>().empty());
}

TEST_F(BarrelTest, ABarrelWithoutItsBuildingSaysSo) {
    Engine::LogCapture capture;
    // Nothing sets the barrel's building. The error has to appear by the end of the first frame,
    // since without a building there is no destruction to wait for.
    Engine::World::CreateGameObject("Loose").AddComponent<Buildings::BlowBarrel>();
    Step(1);
    EXPECT_TRUE(capture.HasError("building"));
}

}  // namespace
}  // namespace Torvane
