/*
 * Checks that adding one block of warleader statistics to another sums each field, and that the
 * JSON form keeps its exact field names and order.
 */
#include "data/warleader_stats.h"

#include <gtest/gtest.h>

#include "engine/storage/json_utility.h"
#include "progression/test_warleaders.h"

using namespace Torvane;
using namespace Torvane::Warleaders;

TEST(WarleaderStats, AddStatModifierAddsEveryField) {
    WarleaderStats stats = Testing::StatsForLevel(1);
    stats.AddStatModifier(Testing::StatsForLevel(2));
    // Both blocks are built anew because stats already holds the sum. The expected values are
    // listed in field order, so a new field needs a new line here.
    WarleaderStats a = Testing::StatsForLevel(1), b = Testing::StatsForLevel(2);
    const WarleaderStats expected{a.StartMana + b.StartMana,
                                  a.ManaRestore + b.ManaRestore,
                                  a.StartGold + b.StartGold,
                                  a.MoneyGainSpeed + b.MoneyGainSpeed,
                                  a.CastleDamage + b.CastleDamage,
                                  a.CastleAttackDistance + b.CastleAttackDistance,
                                  a.CastleAttackSpeed + b.CastleAttackSpeed,
                                  a.CastleHP + b.CastleHP};
    EXPECT_EQ(stats, expected);
}

TEST(WarleaderStats, JsonFieldNames) {
    WarleaderStats stats{100, 1.5f, 300, 5, 45, 12, 1.5f, 4000};
    // The whole text is compared, so renaming or reordering a field fails here, as does writing
    // 100 as 100.0. The two raw strings join into one document.
    EXPECT_EQ(Engine::JsonUtility::ToJson(stats),
              R"({"StartMana":100,"ManaRestore":1.5,"StartGold":300,"MoneyGainSpeed":5,"CastleDamage":45,)"
              R"("CastleAttackDistance":12,"CastleAttackSpeed":1.5,"CastleHP":4000})");
}
