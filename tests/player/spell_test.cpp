/*
 * Checks that each spell reads its numbers from the current game configuration, then casts spells
 * and watches their cooldowns. The tests move simulated time on with Run, so readiness can be
 * checked at chosen points before and after a cooldown ends.
 */
#include "player/spell.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "player/spell_fixture.h"

namespace Torvane {
namespace {

using Data::SpellType;
using Engine::Vector3;

class SpellTest : public Testing::SpellFixture {};

TEST_F(SpellTest, EverySpellTakesTheFirstRecordOfItsTypeFromTheCurrentGameConfiguration) {
    struct Case {
        SpellType type;
        float radius;
        float damage;
        float delay;
        float duration;
    };
    const Case cases[] = {
        {SpellType::Arrows, 3.0f, 30, 1.0f, 0.0f},   {SpellType::Meteor, 3.0f, 50, 0.0f, 0.0f},
        {SpellType::Ice, 4.0f, 20, 1.0f, 3.0f},      {SpellType::Lightninging, 4.0f, 40, 0.8f, 0.0f},
        {SpellType::Coruption, 3.0f, 10, 1.0f, 5.0f}, {SpellType::Defense, 4.0f, 6, 0.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Spells::Spell* spell = holder->GetSpell(c.type);
        // A missing spell ends the test here, before the pointer is used below.
        ASSERT_NE(spell, nullptr);
        EXPECT_EQ(spell->SpellType(), c.type);
        EXPECT_FLOAT_EQ(spell->Radius(), c.radius);
        EXPECT_FLOAT_EQ(spell->damage, c.damage);
        EXPECT_FLOAT_EQ(spell->damageDelay, c.delay);
        EXPECT_FLOAT_EQ(spell->duration, c.duration);
        EXPECT_EQ(spell->ManaCost(), kManaCost);
        EXPECT_FLOAT_EQ(spell->Cooldown(), kCooldown);
        EXPECT_TRUE(spell->Ready());
    }
}

TEST_F(SpellTest, ASpellWithoutARecordOfItsTypeLogsTheSpellAndTheType) {
    // The configuration is emptied before the component is added, because a spell looks up its
    // record while it is being created.
    context->SetGameConfig(Data::GameConfigData{});
    Engine::LogCapture log;
    auto& spell = Engine::World::CreateGameObject("LonelyVolley").AddComponent<Spells::ArrowsSpell>();
    EXPECT_TRUE(log.HasError("LonelyVolley"));
    EXPECT_TRUE(log.HasError("Arrows"));
    EXPECT_FLOAT_EQ(spell.Radius(), 0.0f);
}

TEST_F(SpellTest, ACastStartsTheCooldownAndASecondCastBeforeItEndsFails) {
    Spells::ArrowsSpell& arrows = Arrows();
    EXPECT_TRUE(arrows.TryCast({0, 0, 0}, Team::Team2));
    EXPECT_FALSE(arrows.Ready());
    EXPECT_FALSE(arrows.TryCast({0, 0, 0}, Team::Team2));
    // The two runs bracket the end of the cooldown: 0.1 short of it the spell is still not ready,
    // and after 0.2 more, 0.1 past it, it is.
    Run(kCooldown - 0.1f);
    EXPECT_FALSE(arrows.Ready());
    Run(0.2f);
    EXPECT_TRUE(arrows.Ready());
    EXPECT_TRUE(arrows.TryCast({0, 0, 0}, Team::Team2));
}

TEST_F(SpellTest, TheCooldownCountsGameTime) {
    Spells::LighthingSpell& lightning = Lightning();
    ASSERT_TRUE(lightning.TryCast({0, 0, 0}, Team::Team2));
    Engine::Time::SetTimeScale(0.0f);
    Run(kCooldown + 1.0f);
    EXPECT_FALSE(lightning.Ready());
    Engine::Time::SetTimeScale(1.0f);
    // None of the cooldown passed at time scale 0, so a whole one must run again before the spell
    // is ready.
    Run(kCooldown + 0.1f);
    EXPECT_TRUE(lightning.Ready());
}

}  // namespace
}  // namespace Torvane
