/*
 * Drives the menu music player frame by frame against an audio manager whose sounds have set
 * lengths, and checks how it chains themes. The player looks up the manager for itself, starts on
 * MenuTheme1, and moves to another theme once the current one has run its length. The tests follow
 * the chain through currentTheme and the names the manager reports as playing. They also cover how
 * the chain ends: through the menu exit hook, with no manager, or with a theme that has no length.
 */
#include "audio/main_menu_music_player.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "audio/audio_fixture.h"
#include "core/state/state_services.h"
#include "engine/core/debug.h"
#include "engine/core/random.h"

namespace Torvane {
namespace {

class MainMenuMusicPlayerTest : public Testing::AudioFixture {
protected:
    MainMenuMusicPlayer& MakePlayer() {
        return Engine::World::CreateGameObject("MainMenuMusic").AddComponent<MainMenuMusicPlayer>();
    }

};

TEST_F(MainMenuMusicPlayerTest, StartsWithMenuThemeOneAndNeverComesBackToIt) {
    AudioManager& manager = MakeManager(AllSounds(1.0));
    MainMenuMusicPlayer& player = MakePlayer();
    EXPECT_EQ(player.audioManager.Get(), &manager);
    EXPECT_EQ(player.currentTheme, AudioName::MenuTheme1);
    EXPECT_EQ(PlayingNames(manager), std::vector<AudioName>{AudioName::MenuTheme1});

    std::set<AudioName> seen;
    // Thirty changes give both remaining themes ample chance to come up; the set comparison after
    // the loop fails if either is missing or a third one appears.
    for (int chain = 0; chain < 30; ++chain) {
        Step(kFramesPerSecond, kStep);  // one theme's length
        EXPECT_NE(player.currentTheme, AudioName::MenuTheme1) << "chain " << chain;
        EXPECT_EQ(PlayingNames(manager), std::vector<AudioName>{player.currentTheme}) << "chain " << chain;
        seen.insert(player.currentTheme);
    }
    EXPECT_EQ(seen, (std::set<AudioName>{AudioName::MenuTheme2, AudioName::MenuTheme3}));
}

TEST_F(MainMenuMusicPlayerTest, TheNextThemeStartsWhenTheCurrentOneHasPlayedItsLength) {
    std::vector<Sound> sounds = AllSounds(1.0);
    sounds[0] = Entry(AudioName::MenuTheme1, 2.0);
    AudioManager& manager = MakeManager(sounds);
    MainMenuMusicPlayer& player = MakePlayer();
    // One frame short of the 2.0 s given to MenuTheme1, so the single step below is the one that
    // must change the theme.
    Step(2 * kFramesPerSecond - 1, kStep);
    EXPECT_EQ(player.currentTheme, AudioName::MenuTheme1);
    Step(1, kStep);
    EXPECT_NE(player.currentTheme, AudioName::MenuTheme1);
    EXPECT_TRUE(IsPlaying(manager, player.currentTheme));
}

TEST_F(MainMenuMusicPlayerTest, RegistersInTheStateAndTheMenuExitStopsTheChaining) {
    MakeManager(AllSounds(1.0));
    MainMenuMusicPlayer& player = MakePlayer();
    Core::State::AppState* state = controller->CurrentState();
    // Creating the component does not register it; the lookup finds it only after a frame has run.
    EXPECT_EQ(state->GetManagerHolder().GetManager<MainMenuMusicPlayer>(), nullptr);
    Step(1, kStep);
    EXPECT_EQ(state->GetManagerHolder().GetManager<MainMenuMusicPlayer>(), &player);

    Core::State::StateServices::Current().stopMenuMusicRoutines();
    Step(60, kStep);
    EXPECT_EQ(player.currentTheme, AudioName::MenuTheme1);
}

TEST_F(MainMenuMusicPlayerTest, TheMenuExitHookOutlivingThePlayerIsHarmless) {
    MakeManager(AllSounds(1.0));
    MainMenuMusicPlayer& player = MakePlayer();
    Step(1, kStep);
    Engine::World::DestroyImmediate(&player.gameObject());
    // There is nothing to assert: the test passes if the hook can be called once its player is
    // gone.
    Core::State::StateServices::Current().stopMenuMusicRoutines();
}

TEST_F(MainMenuMusicPlayerTest, WithoutAnAudioManagerItSaysSoAndStaysQuiet) {
    Engine::LogCapture log;
    MainMenuMusicPlayer& player = MakePlayer();
    Step(30, kStep);
    EXPECT_TRUE(log.HasError("MainMenuMusicPlayer on \"MainMenuMusic\": no AudioManager"));
    EXPECT_FALSE(player.audioManager);
}

TEST_F(MainMenuMusicPlayerTest, AFirstThemeWithoutAClipIsReportedOnceAndTheChainEnds) {
    std::vector<Sound> sounds = AllSounds(1.0);
    sounds[0] = Entry(AudioName::MenuTheme1, 0.0);
    MakeManager(sounds);
    // The capture has to exist before the player does, so that errors logged while it starts are
    // counted too.
    Engine::LogCapture log;
    MainMenuMusicPlayer& player = MakePlayer();
    Step(100, kStep);
    EXPECT_EQ(player.currentTheme, AudioName::MenuTheme1);
    int invalid = 0;
    // Each comparison adds 1 for an exact match and 0 otherwise.
    for (const std::string& e : log.Errors()) invalid += e == "Invalid song: MenuTheme1";
    EXPECT_EQ(invalid, 2);  // the play and the length look-up, then nothing more
    EXPECT_TRUE(log.HasError("theme MenuTheme1 has no length"));
}

}  // namespace
}  // namespace Torvane
