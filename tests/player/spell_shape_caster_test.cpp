/*
 * Checks that recognised strokes cast spells: a line or a V picks a slot of the player's race, and
 * a tap casts the spell last chosen on the panel. Casting happens only while SetEnabled has
 * switched it on and after GameSetReady has given the race. The results are read from the recorded
 * casts, the mana left in stats and the messages shown.
 */
#include "player/spell_shape_caster.h"

#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "engine/storage/player_prefs.h"
#include "player/spell_stroke_fixture.h"

namespace Torvane {
namespace {

using Data::SpellType;
using Engine::Vector2;
using Testing::Stroke;

class SpellShapeCasterTest : public Testing::SpellStrokeFixture {
protected:
    void SetUp() override {
        SpellStrokeFixture::SetUp();
        // The race test casts four spells without filling this up again, so it must cover four
        // times the cost.
        stats->mana = 100.0f;
    }
    // Centred on kCentre, so the stroke's centre shows there.
    static Stroke Horizontal() { return Line(kCentre - Vector2{200, 0}, kCentre + Vector2{200, 0}, 15); }
    // Presses spell button `index` over the interface and lets go there: chosen, not cast.
    void Choose(std::size_t index) {
        input->MouseDown(0, {640, 40});
        Step(1);
        panel->Press(index);
        input->MouseUp(0);
        Step(2);
    }
    static constexpr Vector2 kCentre{640, 400};
};

TEST_F(SpellShapeCasterTest, IsOffUntilThePlayerSwitchesItOn) {
    EXPECT_FALSE(SpellShapeCaster::Enabled());
    GameSetReady(Race::Kingdom);
    Draw(Horizontal());
    ASSERT_EQ(LastShape(), SpellShapeType::Line);
    EXPECT_TRUE(casts.empty());
    EXPECT_FLOAT_EQ(stats->mana, 100.0f);

    SpellShapeCaster::SetEnabled(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Core::PrefKeys::SpellStrokesCast), 1);
    Draw(Horizontal());
    EXPECT_EQ(casts, std::vector<SpellType>{SpellType::Arrows});

    SpellShapeCaster::SetEnabled(false);
    // A V is drawn because its spell has not been cast yet; another line could fail merely because
    // its spell is cooling down.
    Draw(V({640, 300}, 180, 60, 0));
    EXPECT_EQ(casts.size(), 1u);
}

TEST_F(SpellShapeCasterTest, ALineCastsTheFirstSlotAndAVTheSecondOfTheUsersRace) {
    SpellShapeCaster::SetEnabled(true);
    // Under the V's centre, for the cold bolt to find.
    MakeBuilding(Team::Team2, GroundUnder({613, 377}));
    // The two races share no spell here, so the cooldowns of the first cannot hold up the second.
    struct Case {
        Race race;
        std::vector<SpellType> casts;
    } cases[] = {{Race::Kingdom, {SpellType::Arrows, SpellType::Lightninging}},
                 {Race::Immortals, {SpellType::Meteor, SpellType::Ice}}};
    for (const Case& c : cases) {
        casts.clear();
        GameSetReady(c.race);
        Draw(Horizontal());
        Draw(V({640, 300}, 180, 60, 10));
        EXPECT_EQ(casts, c.casts) << static_cast<int>(c.race);
    }
    EXPECT_EQ(Messages(Core::UserSpellCaster::kColdBoltMissText), 0);
}

TEST_F(SpellShapeCasterTest, TheSpellLandsOnTheGroundUnderTheStrokesCentreAndCostsItsMana) {
    SpellShapeCaster::SetEnabled(true);
    GameSetReady(Race::Kingdom);
    Draw(Horizontal());
    ASSERT_EQ(casts, std::vector<SpellType>{SpellType::Arrows});
    EXPECT_NEAR(stats->mana, 100.0f - kManaCost, 1e-4f);
    // The spell's origin object stands startOffset away from the target, so the offset is taken
    // off before comparing with the ground point.
    const Engine::Vector3 landed = Arrows().origin->transform().position() - Arrows().startOffset;
    const Engine::Vector3 expected = GroundUnder(kCentre);
    EXPECT_NEAR(Engine::Vector3::Distance(landed, expected), 0.0f, 0.05f);

    Draw(Horizontal());  // still cooling down: nothing cast, nothing charged
    EXPECT_EQ(casts.size(), 1u);
    EXPECT_NEAR(stats->mana, 100.0f - kManaCost, 1e-4f);
}

TEST_F(SpellShapeCasterTest, ATapCastsTheSpellLastChosenOnThePanel) {
    SpellShapeCaster::SetEnabled(true);
    GameSetReady(Race::Kingdom);
    Draw({{700, 350}});
    EXPECT_TRUE(casts.empty()) << "nothing chosen yet";
    EXPECT_EQ(shapeCaster->ChosenSpell(), nullptr);

    Choose(2);
    ASSERT_NE(shapeCaster->ChosenSpell(), nullptr);
    EXPECT_EQ(shapeCaster->ChosenSpell()->SpellType, SpellType::Defense);
    EXPECT_TRUE(casts.empty()) << "letting go over the panel casts nothing";
    Draw({{700, 350}});
    EXPECT_EQ(casts, std::vector<SpellType>{SpellType::Defense});
}

TEST_F(SpellShapeCasterTest, ShortManaCastsNothingAndSaysSo) {
    SpellShapeCaster::SetEnabled(true);
    GameSetReady(Race::Kingdom);
    stats->mana = 9.5f;
    Draw(Horizontal());
    EXPECT_TRUE(casts.empty());
    EXPECT_FLOAT_EQ(stats->mana, 9.5f);
    EXPECT_EQ(Messages(Core::UserSpellCaster::kNotEnoughManaText), 1);
    // A refused cast must not start the cooldown, or the player would still have to wait once the
    // mana is back.
    EXPECT_TRUE(Arrows().Ready());
}

}  // namespace
}  // namespace Torvane
