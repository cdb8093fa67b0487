/*
 * Covers the user's mana: spending, refilling, the cap, and the message and events around a
 * refused spell. Mana is stored as a fraction but reported in whole points, and several tests sit
 * on the border between the two. Two counters record the success and failure events, so a test can
 * tell that exactly one of them was raised. With a cap of 10 and a refill of 2 per second,
 * expected values follow directly from the number of steps.
 */
#include "player/player_stats.h"

#include <gtest/gtest.h>

#include "core/pool.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "player/player_fixture.h"

using namespace Torvane;

namespace {

class PlayerStatsTest : public Testing::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        stats = &Engine::World::CreateGameObject("PlayerStats").AddComponent<PlayerStats>();
        stats->notEnoghText = NotEnoughTextPrefab();
        stats->gameUIHolder = holder;
        stats->Init(Stats(kUserStartGold));
        // The counters are attached after Init, so they start from zero with the battle's mana
        // already set.
        stats->OnManaFail.Subscribe([this] { ++fails; });
        stats->OnManaSucced.Subscribe([this] { ++successes; });
    }

    PlayerStats* stats = nullptr;
    int fails = 0;
    int successes = 0;
};

}  // namespace

TEST_F(PlayerStatsTest, BattleBeginsWithFullMana) {
    EXPECT_EQ(stats->MaxMana(), kStartMana);
    EXPECT_EQ(stats->Mana(), kStartMana);
    EXPECT_EQ(stats->manaRestore, kManaRestore);
}

TEST_F(PlayerStatsTest, WholeManaIsTruncated) {
    struct Case {
        float mana;
        int whole;
    };
    // The fraction is cut, not rounded, so 9.9 reads as 9. 12.5 reads as 12, which shows that
    // reading does not clamp to the cap of 10.
    for (const Case c : {Case{9.9f, 9}, Case{0.99f, 0}, Case{3.0f, 3}, Case{12.5f, 12}}) {
        stats->mana = c.mana;
        EXPECT_EQ(stats->Mana(), c.whole) << c.mana;
    }
}

TEST_F(PlayerStatsTest, ExactManaPaysAndRaisesSuccess) {
    EXPECT_TRUE(stats->TryConsumeMana(kStartMana));
    // Paying exactly the full 10 leaves zero; the price may equal the mana.
    EXPECT_EQ(stats->mana, 0.0f);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_TRUE(All<NotEnoghText>().empty());
}

TEST_F(PlayerStatsTest, FractionShortFailsWithTheMissingManaMessage) {
    stats->mana = 9.9f;
    EXPECT_FALSE(stats->TryConsumeMana(10));
    // A refused payment takes nothing, not even the part that was available.
    EXPECT_FLOAT_EQ(stats->mana, 9.9f);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(successes, 0);
    const auto messages = All<NotEnoghText>();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->text->text(), "Not enogh mana!");
    EXPECT_EQ(messages[0]->transform().parent(), holder);
}

TEST_F(PlayerStatsTest, RefillsOverTimeBelowTheCap) {
    stats->mana = 4.0f;
    Step(10, 0.1f);
    // Ten steps of 0.1 s at 2 per second add 2 to the 4.
    EXPECT_NEAR(stats->mana, 6.0f, 1e-4f);
}

TEST_F(PlayerStatsTest, StopsGrowingOnceItReachesTheCap) {
    // Steps of 0.2 go 9.7, 9.9, 10.1: the cap is tested before adding, so the last step may
    // overshoot by at most one step's worth.
    stats->mana = 9.5f;
    Step(3, 0.1f);
    // The step that reaches the cap may pass it a little; after that nothing grows.
    const float reached = stats->mana;
    EXPECT_GE(reached, 10.0f);
    EXPECT_LE(reached, 10.0f + kManaRestore * 0.1f + 1e-4f);
    Step(20, 0.1f);
    EXPECT_EQ(stats->mana, reached);
}

TEST_F(PlayerStatsTest, ReturnedManaMayLiftItAboveTheCapWhereItStays) {
    stats->ReturnMana(5);
    // Returned mana is not clamped: 10 + 5 stays at 15, and being above the cap it neither grows
    // nor drains.
    EXPECT_EQ(stats->Mana(), kStartMana + 5);
    Step(10, 0.1f);
    EXPECT_EQ(stats->Mana(), kStartMana + 5);
    // Spent below the cap, it grows again.
    EXPECT_TRUE(stats->TryConsumeMana(8));
    EXPECT_EQ(stats->Mana(), 7);
    Step(5, 0.1f);
    // 15 - 8 = 7 is below the cap again, so half a second at 2 per second brings it to 8.
    EXPECT_NEAR(stats->mana, 8.0f, 1e-4f);
}

TEST_F(PlayerStatsTest, PausedTimeRefillsNothing) {
    stats->mana = 2.0f;
    // Refilling follows scaled time, so at a scale of zero the 30 steps add nothing.
    Engine::Time::SetTimeScale(0.0f);
    Step(30, 0.1f);
    EXPECT_EQ(stats->mana, 2.0f);
}

TEST_F(PlayerStatsTest, MissingManaMessageGoesBackToThePool) {
    stats->NotEnoughMana();
    NotEnoghText* message = All<NotEnoghText>().at(0);
    // Two seconds, enough for the message to wait, fade and be pooled.
    Step(40, 0.05f);
    EXPECT_FALSE(message->gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<NotEnoghText>(), 1u);
    stats->NotEnoughMana();
    EXPECT_EQ(All<NotEnoghText>().size(), 1u);
    EXPECT_TRUE(message->gameObject().activeSelf());
    // NotEnoughMana raises the failure event itself, once per call, whether its message is new or
    // reused.
    EXPECT_EQ(fails, 2);
}

TEST_F(PlayerStatsTest, MissingHolderStillRaisesTheFailure) {
    stats->gameUIHolder = nullptr;
    Engine::LogCapture log;
    EXPECT_FALSE(stats->TryConsumeMana(kStartMana + 1));
    // Listeners must hear of the failure even when there is nowhere to show the message; only the
    // message is dropped and the error logged.
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(log.HasError("gameUIHolder"));
    EXPECT_TRUE(All<NotEnoghText>().empty());
}
