/*
 * Checks the path from an asset to a cast. The caster finds the spell by the asset's type in the
 * SpellsHolder, tries it against the computer's side, and announces it on the event bus if it
 * succeeded. The fixture's casts list shows what was announced.
 */
#include "player/spells_caster.h"

#include <gtest/gtest.h>

#include "player/spell_fixture.h"
#include "player/spells_holder.h"

namespace Torvane {
namespace {

using Data::SpellType;

class SpellsCasterTest : public Testing::SpellFixture {};

TEST_F(SpellsCasterTest, TheHolderIsInTheBattlesRegistryAndFindsEverySpellByType) {
    EXPECT_EQ(Registry().GetManager<SpellsHolder>(), holder);
    EXPECT_EQ(holder->Count(), 6u);
    // Both routes must lead to the same object, because the cooldown lives in the spell itself.
    for (const SpellAsset& asset : caster->SpellAssets()) {
        Spells::Spell* spell = caster->SpellOf(asset);
        ASSERT_NE(spell, nullptr) << asset.Spell;
        EXPECT_EQ(spell->SpellType(), asset.SpellType);
        EXPECT_EQ(spell, holder->GetSpell(asset.SpellType));
    }
}

TEST_F(SpellsCasterTest, ACastHitsTheComputersSideAndIsAnnounced) {
    Unit& enemy = MakeUnit(Team::Team2, {1, 0, 0});
    Unit& own = MakeUnit(Team::Team1, {1, 0, 0});
    Step(1);
    const SpellAsset& volley = caster->SpellAssets()[0];
    // No game sets have been announced here, so this caster works without them, unlike the user's
    // one.
    ASSERT_TRUE(caster->TryCastSpell({0, 0, 0}, volley));
    EXPECT_EQ(casts, std::vector<SpellType>{SpellType::Arrows});
    Run(1.1f);
    EXPECT_FLOAT_EQ(Hp(enemy), 70.0f);
    EXPECT_FLOAT_EQ(Hp(own), 100.0f);
}

TEST_F(SpellsCasterTest, AFailedCastIsNotAnnounced) {
    const SpellAsset& bolt = caster->SpellAssets()[3];  // the cold bolt, over nothing
    // The cold bolt needs a target and finds none, so it fails although it is not cooling down.
    EXPECT_FALSE(caster->TryCastSpell({0, 0, 0}, bolt));
    const SpellAsset& volley = caster->SpellAssets()[0];
    ASSERT_TRUE(caster->TryCastSpell({0, 0, 0}, volley));
    EXPECT_FALSE(caster->TryCastSpell({0, 0, 0}, volley));  // cooling down
    // Two attempts failed for different reasons, and the list still holds just the one success.
    EXPECT_EQ(casts, std::vector<SpellType>{SpellType::Arrows});
}

TEST_F(SpellsCasterTest, TheUsersRaceComesWithTheGameSets) {
    GameSetReady(Race::Immortals);
    EXPECT_EQ(caster->PlayerRace(), Race::Immortals);
}

}  // namespace
}  // namespace Torvane
