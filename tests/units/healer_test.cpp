/*
 * Runs healers of three levels against friends and enemies and checks whom they heal, when and by
 * how much. SetUp registers the prefabs and creates a unit registry. Enter then spawns a unit,
 * places it and publishes its spawn event, the step by which a unit is announced to that registry.
 * From there the tests only advance time and read health. A heal comes after the first delay, and
 * later ones after the delay plus one second.
 */
#include "units/healer.h"

#include <gtest/gtest.h>

#include "core/events_bus/events/unit_spawned_event.h"
#include "units/angel.h"
#include "units/angel_level2.h"
#include "units/angel_level3.h"
#include "units/heal_skill.h"
#include "units/unit_fixture.h"
#include "buildings/unit_manager.h"

using namespace Torvane;
using Data::StatType;

namespace {

class Footman final : public Unit {};

/// Healers and their friends, registered in a unit registry as the spawners would.
class HealerTest : public Testing::UnitFixture {
protected:
    static constexpr const char* kAngelPrefab = "HealerTest/Angel";

    void SetUp() override {
        UnitFixture::SetUp();
        RegisterUnitPrefab<Footman>();
        RegisterHealerPrefab<Angel>("HealerTest/Angel1");
        RegisterHealerPrefab<AngelLevel2>("HealerTest/Angel2");
        RegisterHealerPrefab<AngelLevel3>("HealerTest/Angel3");
        // Has to exist before Enter publishes its first event, or that unit would go unannounced.
        Engine::World::CreateGameObject("Registry").AddComponent<UnitManager>();
    }

    template <class THealer>
    static void RegisterHealerPrefab(const std::string& prefab) {
        Engine::PrefabRegistry::Register(Engine::Prefab(prefab, [](Engine::GameObject& root) {
            BuildUnit<THealer>(root, {});
            auto& heal = root.AddComponent<Skills::HealSkill>();
            // Wired inside the builder, so each spawned healer points at the skill on its own
            // object.
            root.GetComponent<THealer>()->healSkill = &heal;
        }));
    }

    // The defaults mean 30 points every 4 s, plus the extra second between heals, within 5 units.
    static std::vector<Stat> HealerStats(float delay = 4, float points = 30, float radius = 5) {
        std::vector<Stat> stats = BasicStats();
        stats.push_back(Stat(points, StatType::HealPoints));
        stats.push_back(Stat(delay, StatType::HealSkillDelay));
        stats.push_back(Stat(radius, StatType::HealSkillRadius));
        return stats;
    }

    template <class TUnit>
    TUnit& Enter(Config::UnitConfigOf<TUnit>& config, Team team, Engine::Vector3 position) {
        TUnit& unit = Spawn(config, team);
        // The position is set before the event goes out, so listeners see the unit where the test
        // wants it.
        unit.transform().SetPosition(position);
        Core::EventsBus::Events::UnitSpawnedEvent spawned(unit);
        Core::EventsBus::EventBusController::I().Bus().Publish(spawned);
        return unit;
    }

    ConfigOf<Footman> footman{BasicStats()};
};

}  // namespace

TEST_F(HealerTest, HealsHurtFriendsInRangeUpToTheirMaxHealthEveryDelayPlusOneSecond) {
    ConfigOf<AngelLevel2> angelConfig{HealerStats(), "HealerTest/Angel2"};
    AngelLevel2& angel = Enter(angelConfig, Team::Team1, {0, 0, 0});
    Footman& hurt = Enter(footman, Team::Team1, {2, 0, 0});
    Footman& full = Enter(footman, Team::Team1, {0, 0, 3});
    Footman& far = Enter(footman, Team::Team1, {8, 0, 0});
    Footman& enemy = Enter(footman, Team::Team2, {1, 0, 0});
    // Leaves each of the three at 20 of 100. One is in range, one is 8 units away and beyond the
    // radius of 5, and one is close by but on the other side.
    for (Footman* u : {&hurt, &far, &enemy}) DamageOf(*u).TakeDamage(80);

    Step(239);  // just before 4 s
    EXPECT_FLOAT_EQ(DamageOf(hurt).HP(), 20);
    // 242 steps are just past 4 s, so exactly one heal has landed: 20 + 30 = 50.
    Step(3);
    EXPECT_FLOAT_EQ(DamageOf(hurt).HP(), 50);
    EXPECT_FLOAT_EQ(DamageOf(full).HP(), 100);
    EXPECT_FLOAT_EQ(DamageOf(angel).HP(), 100);
    EXPECT_FLOAT_EQ(DamageOf(far).HP(), 20);
    EXPECT_FLOAT_EQ(DamageOf(enemy).HP(), 20);

    // With a delay of 4 s the next heal is due 5 s after the first. A repeat at the plain delay
    // would already have shown 80 here.
    Step(290);  // 4.8 s after the heal
    EXPECT_FLOAT_EQ(DamageOf(hurt).HP(), 50);
    Step(15);  // 5 s after it
    EXPECT_FLOAT_EQ(DamageOf(hurt).HP(), 80);
}

TEST_F(HealerTest, AHealerNeverHealsTheOtherSidesUnits) {
    ConfigOf<AngelLevel3> angelConfig{HealerStats(1), "HealerTest/Angel3"};
    Enter(angelConfig, Team::Team2, {0, 0, 0});
    Footman& player = Enter(footman, Team::Team1, {1, 0, 0});
    Footman& friendUnit = Enter(footman, Team::Team2, {-1, 0, 0});
    DamageOf(player).TakeDamage(50);
    DamageOf(friendUnit).TakeDamage(50);
    // 70 steps are about 1.2 s, past the first heal at 1 s and before a second at 3 s. The friend
    // gains 30 once.
    Step(70);
    EXPECT_FLOAT_EQ(DamageOf(player).HP(), 50);
    EXPECT_FLOAT_EQ(DamageOf(friendUnit).HP(), 80);
}

TEST_F(HealerTest, ADeadHealerHealsNobody) {
    ConfigOf<Angel> angelConfig{HealerStats(1), "HealerTest/Angel1"};
    Angel& angel = Enter(angelConfig, Team::Team1, {0, 0, 0});
    Footman& hurt = Enter(footman, Team::Team1, {1, 0, 0});
    DamageOf(hurt).TakeDamage(50);
    // Killed before its first delay has run out, so the heal that was due at 1 s must not happen.
    angel.Kill();
    Step(70);
    EXPECT_FLOAT_EQ(DamageOf(hurt).HP(), 50);
}

TEST_F(HealerTest, InitTakesTheHealStatsAndWaitsForTheFirstDelay) {
    ConfigOf<Angel> angelConfig{HealerStats(2, 25, 6), "HealerTest/Angel1"};
    Angel& angel = Enter(angelConfig, Team::Team1, {0, 0, 0});
    EXPECT_FLOAT_EQ(angel.healSkill->HealHP(), 25);
    EXPECT_FLOAT_EQ(angel.HealerState().HealSkillDelay(), 2);
    EXPECT_FLOAT_EQ(angel.HealerState().HealSkillRange(), 6);
    // A fresh healer starts with its delay still to run and does not heal on arrival.
    EXPECT_FALSE(angel.HealerState().HealSkillReady());
}

TEST_F(HealerTest, AHealerWithoutItsHealStatsFailsInit) {
    for (StatType missing : {StatType::HealPoints, StatType::HealSkillDelay, StatType::HealSkillRadius}) {
        std::vector<Stat> stats;
        for (const Stat& s : HealerStats())
            if (s.Type != missing) stats.push_back(s);
        ConfigOf<AngelLevel2> broken{stats, "HealerTest/Angel2"};
        Engine::LogCapture capture;
        EXPECT_THROW(broken.Create(Team::Team1), std::out_of_range);
        // The logged error has to name the stat that was left out, so each pass looks for a
        // different name.
        EXPECT_TRUE(capture.HasError(std::string(Engine::XmlSerializer::EnumName(missing).value_or("?"))));
    }
}

TEST_F(HealerTest, AHealerDoesNotDieOfFallingBelowTheWorld) {
    ConfigOf<AngelLevel2> angelConfig{HealerStats(), "HealerTest/Angel2"};
    // Placed 150 below the origin and given a few steps, in which falling would be noticed; a
    // healer has to survive it.
    AngelLevel2& angel = Enter(angelConfig, Team::Team1, {0, -150, 0});
    Step(3);
    EXPECT_TRUE(angel.Alive());
}
