/*
 * Checks a stat modifier that takes itself back when its duration is over. Slow shows the order of
 * calls: construct it, give it the stats table and the seconds in Init, then add it to the table.
 * The tests step frames and read the stat's value and its modifier count, also when the table is
 * initialised anew or destroyed while an expiry is still pending.
 */
#include "units/stat_temporary_modifier.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"
#include "units/unit_stats.h"

using namespace Torvane;
using Data::StatType;

namespace {

class StatTemporaryModifierTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        object = &Engine::World::CreateGameObject("Unit");
        stats = &object->AddComponent<UnitStats>();
        stats->Init(std::vector<Stat>{Stat(3, StatType::Speed), Stat(0, StatType::Armor)});
    }
    float Speed() const { return stats->GetStat(StatType::Speed)->Value; }
    /// Adds a halving of Speed for `seconds`, the way a slowing area does.
    StatTemporaryModifier Slow(float seconds) {
        StatTemporaryModifier slow(StatType::Speed, ModifierType::Multiply, 0.5f);
        slow.Init(*stats, seconds);
        // Init comes first because it stores the table and the duration. Speed starts at 3, so the
        // halving gives 1.5.
        stats->AddStatModifier(slow);
        return slow;
    }

    Engine::GameObject* object = nullptr;
    UnitStats* stats = nullptr;
};

}  // namespace

TEST(StatTemporaryModifierDelay, IsTheDurationInWholeMillisecondsTruncated) {
    struct Case {
        float seconds;
        int ms;
    };
    // The 0.7 case depends on float arithmetic: 0.7f lies just below 0.7, and times 1000 it rounds
    // to 700 as a float, while as a double it would stay below 700 and truncate to 699.
    for (const Case& c : {Case{1.2349f, 1234}, Case{0.7f, 700}, Case{1.2f, 1200}, Case{0.0005f, 0}, Case{0, 0}})
        EXPECT_EQ(StatTemporaryModifier::DelayMilliseconds(c.seconds), c.ms) << c.seconds << " s";
}

TEST(StatTemporaryModifierDelay, RefusesDurationsThatAreNotATime) {
    // The last value is finite and positive, but it comes to 1e13 milliseconds, far above the
    // 2147483647 that a 32-bit int can hold.
    for (float bad : {-1.0f, std::nanf(""), std::numeric_limits<float>::infinity(), 1e10f})
        EXPECT_THROW(StatTemporaryModifier::DelayMilliseconds(bad), std::invalid_argument) << bad;
}

TEST_F(StatTemporaryModifierTest, InitStoresButDoesNotAdd) {
    StatTemporaryModifier slow(StatType::Speed, ModifierType::Multiply, 0.5f);
    slow.Init(*stats, 2.0f);
    EXPECT_FLOAT_EQ(Speed(), 3);
    EXPECT_EQ(slow.affectable.Get(), stats);
    EXPECT_FLOAT_EQ(slow.duration, 2.0f);
}

TEST_F(StatTemporaryModifierTest, TakesItselfBackAfterItsDurationOfRealTimeWhateverTheTimeScale) {
    Slow(0.5f);
    EXPECT_FLOAT_EQ(Speed(), 1.5f);
    Engine::Time::SetTimeScale(0);  // a paused or frozen game does not stretch it
    Step(29);                       // 0.483 s
    EXPECT_FLOAT_EQ(Speed(), 1.5f);
    // Makes 31 frames, or 0.517 s, so the check does not hang on whether frame 30 falls just
    // before or just after 0.5 s.
    Step(2);
    EXPECT_FLOAT_EQ(Speed(), 3);
    EXPECT_EQ(stats->ModifierCount(StatType::Speed), 0u);
}

TEST_F(StatTemporaryModifierTest, AnExpiryFromAnEarlierLifeLeavesTheNewLifesModifierAlone) {
    Slow(0.5f);
    Step(10);
    // Died, pooled and initialised again; a talent gives the new life a speed bonus.
    stats->Init(std::vector<Stat>{Stat(3, StatType::Speed)});
    stats->AddModifier(StatModifier(StatType::Speed, ModifierType::Increase, 1));
    // Runs well past the moment when the old slow was due. Speed must stay at 3 + 1 = 4; undoing
    // the old halving would have doubled it to 8, and removing the record by its type would have
    // taken the bonus away.
    Step(60);
    EXPECT_FLOAT_EQ(Speed(), 4);
    EXPECT_EQ(stats->ModifierCount(StatType::Speed), 1u);
}

TEST_F(StatTemporaryModifierTest, TheExpiryDiesWithItsUnit) {
    Slow(0.5f);
    Engine::World::DestroyImmediate(object);
    Step(60);  // nothing left to touch; the sanitizer build would see a stale access
    SUCCEED();
}

TEST_F(StatTemporaryModifierTest, AnIgnoredSecondModifierStillTakesTheFirstOneBackWhenItExpires) {
    stats->AddModifier(StatModifier(StatType::Armor, ModifierType::Increase, 3));
    StatTemporaryModifier shield(StatType::Armor, ModifierType::Increase, 5);
    shield.Init(*stats, 0.1f);
    stats->AddStatModifier(shield);  // ignored: an armour modifier is in force
    EXPECT_FLOAT_EQ(stats->GetStat(StatType::Armor)->Value, 3);
    // Eight frames are about 0.133 s, past the shield's 0.1 s. The expiry subtracts the shield's
    // own amount and not the one in force, so 3 becomes 3 - 5 = -2.
    Step(8);
    EXPECT_FLOAT_EQ(stats->GetStat(StatType::Armor)->Value, -2);  // the record goes, 5 comes off
}
