/*
 * Tests the battle music: a jingle and the first theme start together, further themes follow one
 * another, and the game end event stops the chain. The AudioManager has to exist before the player
 * is created, since the player starts its sounds at once. Themes last 1 s here, so one second of
 * steps carries the player on to its next theme.
 */
#include "audio/battle_team_music_player.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_end_event.h"

#include "audio/audio_fixture.h"
#include "engine/core/debug.h"

namespace Torvane {
namespace {

class BattleTeamMusicPlayerTest : public Testing::AudioFixture {
protected:
    // Runs no frame after creation, so a test can see what the player does on waking.
    BattleTeamMusicPlayer& MakePlayer() {
        return Engine::World::CreateGameObject("BattleMusic").AddComponent<BattleTeamMusicPlayer>();
    }
};

TEST_F(BattleTeamMusicPlayerTest, JingleAndFirstThemeStartTogetherWhenCreated) {
    AudioManager& manager = MakeManager(AllSounds(1.0));
    BattleTeamMusicPlayer& player = MakePlayer();
    EXPECT_EQ(controller->CurrentState()->GetManagerHolder().GetManager<BattleTeamMusicPlayer>(), &player);
    EXPECT_EQ(player.currentTheme, AudioName::BattleTheme1);
    // Enum order again: the theme is listed before the jingle although both begin at position 0.
    EXPECT_EQ(PlayingNames(manager), (std::vector<AudioName>{AudioName::BattleTheme1, AudioName::BattleBegins}));
    const auto& begins = *device->Find(manager.FindSound(AudioName::BattleBegins).source->voice());
    const auto& theme = *device->Find(manager.FindSound(AudioName::BattleTheme1).source->voice());
    EXPECT_EQ(begins.position, 0.0);
    EXPECT_EQ(theme.position, 0.0);
}

// A repeated theme leaves currentTheme unchanged, so a change of name alone would miss it. The
// voice's play count shows the restart.
TEST_F(BattleTeamMusicPlayerTest, ChainsAnyBattleThemeRepeatsIncluded) {
    AudioManager& manager = MakeManager(AllSounds(1.0));
    BattleTeamMusicPlayer& player = MakePlayer();
    std::set<AudioName> seen;
    bool repeated = false;
    AudioName previous = player.currentTheme;
    int changes = 0;
    for (int chain = 0; chain < 30; ++chain) {
        const int plays = device->Find(manager.FindSound(player.currentTheme).source->voice())->plays;
        // 16 steps of 1/16 s, the full length of one theme.
        Step(kFramesPerSecond, kStep);
        const int nowPlays = device->Find(manager.FindSound(player.currentTheme).source->voice())->plays;
        // Adds at most 1 per pass: either the name differs, or the same voice has been started
        // once more. 30 passes must therefore give 30.
        changes += player.currentTheme != previous || nowPlays > plays;
        repeated = repeated || player.currentTheme == previous;
        previous = player.currentTheme;
        seen.insert(player.currentTheme);
        EXPECT_TRUE(IsTheme(player.currentTheme));
        EXPECT_GE(player.currentTheme, AudioName::BattleTheme1);
        EXPECT_TRUE(IsPlaying(manager, player.currentTheme));
    }
    EXPECT_EQ(changes, 30);
    EXPECT_EQ(seen, (std::set<AudioName>{AudioName::BattleTheme1, AudioName::BattleTheme2, AudioName::BattleTheme3}));
    EXPECT_TRUE(repeated);
}

TEST_F(BattleTeamMusicPlayerTest, GameEndStopsThemesAndChainingButNotEffects) {
    AudioManager& manager = MakeManager(AllSounds(1.0));
    BattleTeamMusicPlayer& player = MakePlayer();
    // 5 steps are 0.3125 s, so the first theme and the 3 s jingle are both still playing when the
    // game ends.
    Step(5, kStep);
    manager.Play(AudioName::Win);
    Core::EventsBus::EventBusController::I().Bus().Publish(
        Core::EventsBus::Events::GameEndEvent(true, Race::Immortals));
    // Checked without a step in between: the event is handled during Publish. The jingle and Win
    // are effects and play on.
    EXPECT_EQ(PlayingNames(manager), (std::vector<AudioName>{AudioName::BattleBegins, AudioName::Win}));
    // 60 steps are 3.75 s, well past the 1 s at which the next theme would have started.
    Step(60, kStep);
    for (int v = 0; v <= static_cast<int>(AudioName::BattleTheme3); ++v)
        EXPECT_FALSE(IsPlaying(manager, static_cast<AudioName>(v))) << v;
    // No new theme was picked, not even one that failed to play.
    EXPECT_EQ(player.currentTheme, AudioName::BattleTheme1);
}

TEST_F(BattleTeamMusicPlayerTest, DestroyedPlayerNoLongerHearsTheGameEnd) {
    MakeManager(AllSounds(1.0));
    BattleTeamMusicPlayer& player = MakePlayer();
    Step(2, kStep);
    Engine::World::DestroyImmediate(&player.gameObject());
    Core::EventsBus::EventBusController::I().Bus().Publish(
        Core::EventsBus::Events::GameEndEvent(false, Race::Kingdom));
    // Destroying the player must also remove its subscription, or the bus would keep a handler for
    // an object that is gone.
    EXPECT_EQ(Core::EventsBus::EventBusController::I().ConcreteBus().SubscriptionCount<Core::EventsBus::Events::GameEndEvent>(), 0u);
}

TEST_F(BattleTeamMusicPlayerTest, WithoutAnAudioManagerItSaysSoAndStaysQuiet) {
    Engine::LogCapture log;
    BattleTeamMusicPlayer& player = MakePlayer();
    Step(30, kStep);
    EXPECT_TRUE(log.HasError("BattleTeamMusicPlayer on \"BattleMusic\": no AudioManager"));
    // Called directly, without the event: it has to cope with there being no manager to stop.
    player.OnGameEnd();
}

}  // namespace
}  // namespace Torvane
