/*
 * Casts the spell through the fixture's Defense() and checks what it leaves behind: armour on the
 * units, shield effects in the world and a flash at the cast point. The units are picked at the
 * moment of the cast, so they are made, and the world is stepped, before TryCast. Run then moves
 * the clock to either side of the expiry.
 */
#include "player/defense_spell.h"

#include <gtest/gtest.h>

#include "player/spell_fixture.h"
#include "projectiles/defense_spell_effect.h"
#include "projectiles/radius_affector.h"
#include "projectiles/unit_defense_effect.h"

namespace Torvane {
namespace {

using Engine::Vector3;

class DefenseSpellTest : public Testing::SpellFixture {
protected:
    static std::vector<Effects::UnitDefenseEffect*> Shields() {
        return Engine::World::FindObjectsOfType<Effects::UnitDefenseEffect>(false);
    }
};

TEST_F(DefenseSpellTest, TheUsersUnitsInTheRadiusGainArmourAndAShieldForTheDuration) {
    // The radius is inclusive: 4 away is still covered, 4.1 is not.
    Unit& near = MakeUnit(Team::Team1, {4, 0, 0});
    Unit& flyer = MakeUnit(Team::Team1, {0, 0, 2}, true);
    Unit& far = MakeUnit(Team::Team1, {4.1f, 0, 0});
    Unit& enemy = MakeUnit(Team::Team2, {1, 0, 0});
    Step(1);
    // The side asked for is not used: the bonus is the user's.
    ASSERT_TRUE(Defense().TryCast({0, 0, 0}, Team::Team2));
    EXPECT_FLOAT_EQ(Armor(near), 6.0f);
    EXPECT_FLOAT_EQ(Armor(flyer), 6.0f);
    EXPECT_FLOAT_EQ(Armor(far), 0.0f);
    EXPECT_FLOAT_EQ(Armor(enemy), 0.0f);
    auto shields = Shields();
    ASSERT_EQ(shields.size(), 2u);
    for (Effects::UnitDefenseEffect* shield : shields) {
        EXPECT_FLOAT_EQ(shield->Duration(), 4.0f);
        EXPECT_FALSE(shield->PauseParticles);
        IDamageable* target = shield->target.Get();
        // The two shields may come back in either order, so each is matched against both targets.
        EXPECT_TRUE(target == near.DamageBehaviour() || target == flyer.DamageBehaviour());
    }
    Run(3.9f);
    EXPECT_FLOAT_EQ(Armor(near), 6.0f);
    // 3.9 s and 0.2 s make 4.1 s, just past the 4 s duration, so armour and shields must both be
    // gone.
    Run(0.2f);
    EXPECT_FLOAT_EQ(Armor(near), 0.0f);
    EXPECT_FLOAT_EQ(Armor(flyer), 0.0f);
    EXPECT_TRUE(Shields().empty());
}

TEST_F(DefenseSpellTest, AFlashShowsAtThePointForOneSecond) {
    ASSERT_TRUE(Defense().TryCast({3, 0, 3}, Team::Team2));
    auto flashes = Engine::World::FindObjectsOfType<Effects::DefenseSpellEffect>(false);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->transform().position(), Vector3(3, 0, 3));
    EXPECT_FLOAT_EQ(flashes[0]->Duration(), 1.0f);
    Run(1.2f);
    EXPECT_TRUE(Engine::World::FindObjectsOfType<Effects::DefenseSpellEffect>(true).empty());
}

TEST_F(DefenseSpellTest, AUnitArrivingAfterTheCastGetsNothing) {
    ASSERT_TRUE(Defense().TryCast({0, 0, 0}, Team::Team1));
    Unit& late = MakeUnit(Team::Team1, {1, 0, 0});
    Step(2);
    EXPECT_FLOAT_EQ(Armor(late), 0.0f);
    EXPECT_TRUE(Shields().empty());
}

TEST_F(DefenseSpellTest, TheBonusDoesNotRunOutWhileTheMatchIsPaused) {
    Unit& unit = MakeUnit(Team::Team1, {1, 0, 0});
    Step(1);
    ASSERT_TRUE(Defense().TryCast({0, 0, 0}, Team::Team2));
    match->PauseGame();
    // Six seconds is longer than the whole duration, so the armour can only survive if the pause
    // stops its countdown.
    Run(6.0f);
    EXPECT_FLOAT_EQ(Armor(unit), 6.0f);
    match->ContinueGameAfterPause();
    Run(4.1f);
    EXPECT_FLOAT_EQ(Armor(unit), 0.0f);
}

}  // namespace
}  // namespace Torvane
