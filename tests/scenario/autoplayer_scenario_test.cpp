// The autoplayer as the measuring stick of the duel's balance: it plays as a person would,
// wasting neither mana nor taps.
#include <gtest/gtest.h>

#include "content/scenes/autoplayer.h"
#include "content/scenes/match_reporter.h"
#include "engine/core/world.h"
#include "support/duel_fixture.h"
#include "support/storage_fixture.h"

namespace Torvane {
namespace {

class AutoplayerScenario : public Testing::DuelFixture, public ::testing::WithParamInterface<Race> {};

TEST_P(AutoplayerScenario, ItPansToTheFightAndEveryCastItStartsLands) {
    Testing::TempDir dir;
    LaunchDuel(3, GetParam(), 1280, 720, dir / "report.json");
    Step(60 * 70);  // seventy seconds in, the duel still running

    const auto players = Engine::World::FindObjectsOfType<Content::Autoplayer>();
    const auto reporters = Engine::World::FindObjectsOfType<Content::MatchReporter>();
    ASSERT_EQ(players.size(), 1u);
    ASSERT_EQ(reporters.size(), 1u);
    const Content::Autoplayer& player = *players[0];
    const Content::MatchReport& report = reporters[0]->Report();
    EXPECT_GT(player.BuildAttempts(), 1);
    EXPECT_GT(player.Pans(), 0) << "the camera never left the user's end";
    EXPECT_GT(player.SpellAttempts(), 0);
    // A cast is only started with the mana paid for and a target under the spell; the last
    // one may still be on its way when the clock stops here.
    EXPECT_GE(report.player.spellsCast, player.SpellAttempts() - 1);
    // A new profile owns only level-1 units: no arrow shows, so no building is tapped.
    EXPECT_EQ(player.UpgradeAttempts(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothRaces, AutoplayerScenario, ::testing::Values(Race::Kingdom, Race::Immortals),
                         [](const ::testing::TestParamInfo<Race>& info) {
                             return info.param == Race::Kingdom ? "Kingdom" : "Immortals";
                         });

}  // namespace
}  // namespace Torvane
