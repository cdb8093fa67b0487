/*
 * Checks the hit-point counter by itself, on a bare object with no building around it. Init sets
 * current and maximum health together, and the tests then deal damage and read back the result.
 * Events are counted by subscribers, so silent changes can be told from announced ones.
 */
#include "buildings/building_stats.h"

#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace Torvane {
namespace {

class BuildingStatsTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        stats = &Engine::World::CreateGameObject("Stats").AddComponent<BuildingStats>();
    }
    BuildingStats* stats = nullptr;
};

TEST_F(BuildingStatsTest, InitFillsBothAndAnnouncesItResetIsSilent) {
    int inits = 0;
    stats->OnInit.Subscribe(Engine::Delegate<void()>([&] { ++inits; }));
    stats->Init(250);
    EXPECT_EQ(stats->Hp(), 250);
    EXPECT_EQ(stats->MaxHp(), 250);
    EXPECT_EQ(inits, 1);
    stats->TakeDamage(100.0f);
    stats->Reset();
    EXPECT_EQ(stats->Hp(), 250);
    EXPECT_EQ(inits, 1);
}

struct DamageCase {
    int hp;
    float damage;
    int after;
};

class BuildingStatsDamageTest : public BuildingStatsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BuildingStatsDamageTest, LosesTheDamageTruncatedTowardZero) {
    const DamageCase c = GetParam();
    stats->Init(1000);
    // The hit points are set directly, under a maximum of 1000, so a case can start near zero or
    // below it.
    stats->hp = c.hp;
    int damaged = 0;
    stats->OnDamaged.Subscribe(Engine::Delegate<void()>([&] { ++damaged; }));
    stats->TakeDamage(c.damage);
    EXPECT_EQ(stats->Hp(), c.after);
    // Damage that is cut to nothing still announces a hit: 0.5 leaves 1 point at 1, yet the event
    // fires once.
    EXPECT_EQ(damaged, 1);
}

constexpr int kIntMin = std::numeric_limits<int>::min();

// The fraction is dropped before subtracting: 10 - 2 = 8 for 2.9, and -3 - 1 = -4 for 1.99, so
// health may go below zero.
INSTANTIATE_TEST_SUITE_P(Hits, BuildingStatsDamageTest,
                         ::testing::Values(DamageCase{10, 2.9f, 8}, DamageCase{1, 0.5f, 1}, DamageCase{1, 0.0f, 1},
                                           DamageCase{5, 7.0f, -2}, DamageCase{-3, 1.99f, -4},
                                           // A hit beyond the counter's range stays a loss, never a wrap to full health.
                                           DamageCase{100, 1e30f, kIntMin}, DamageCase{kIntMin + 5, 10.0f, kIntMin}));

// The refusal comes before the subtraction, so health stays at 100.
TEST_F(BuildingStatsTest, ADamageThatIsNoNumberIsRefused) {
    stats->Init(100);
    EXPECT_THROW(stats->TakeDamage(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(stats->TakeDamage(std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_EQ(stats->Hp(), 100);
}

}  // namespace
}  // namespace Torvane
