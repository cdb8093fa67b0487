/*
 * Tests AudioManager from waking to destruction: how entries become audio sources, how it
 * registers with the state controller, and how playing, stopping and ducking reach the device.
 * Most tests get their manager from MakeManager, which has already run one frame; those concerned
 * with registration or a missing music group create it directly. Results are read from the
 * sources, from the device's voices or from captured log errors.
 */
#include "audio/audio_manager.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/audio_fixture.h"
#include "core/state/state_services.h"
#include "engine/core/debug.h"

namespace Torvane {
namespace {

using Testing::AudioFixture;
using Testing::PlainState;

class AudioManagerTest : public AudioFixture {};

// Three entries but two sources: MenuTheme2 has no clip, so it keeps its entry with a null source.
// Volume, pitch and mixer group are copied from the entry to its source.
TEST_F(AudioManagerTest, WakingMakesAStoppedSourcePerEntryWithAClip) {
    AudioManager& manager = MakeManager({Entry(AudioName::MenuTheme1, 2.0, 0.6f),
                                         Entry(AudioName::MenuTheme2, 0.0),
                                         Entry(AudioName::Click, 0.5, 0.4f, 1.25f)});
    EXPECT_EQ(manager.gameObject().GetComponents<Engine::AudioSource>().size(), 2u);
    EXPECT_FALSE(manager.FindSound(AudioName::MenuTheme2).source);

    Engine::AudioSource* theme = manager.FindSound(AudioName::MenuTheme1).source.Get();
    Engine::AudioSource* click = manager.FindSound(AudioName::Click).source.Get();
    ASSERT_NE(theme, nullptr);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(theme->clip(), manager.FindSound(AudioName::MenuTheme1).clip);
    EXPECT_EQ(theme->outputAudioMixerGroup(), music);
    EXPECT_FLOAT_EQ(theme->volume(), 0.6f);
    EXPECT_EQ(click->outputAudioMixerGroup(), effects);
    EXPECT_FLOAT_EQ(click->volume(), 0.4f);
    EXPECT_FLOAT_EQ(click->pitch(), 1.25f);
    EXPECT_FALSE(theme->playOnAwake());
    EXPECT_FALSE(theme->isPlaying());
    EXPECT_TRUE(device->PlayingVoices().empty());
}

// Built without MakeManager, whose step would hide the moment before registration: the holder has
// no manager right after creation and has it one frame later.
TEST_F(AudioManagerTest, RegistersInTheGlobalRegistryBeforeItsFirstFrame) {
    AudioManager& manager = Engine::World::CreateGameObject("AudioManager")
                                .AddComponent<AudioManager>(AllSounds(), music);
    EXPECT_EQ(controller->GlobalManagerHolder().GetManager<AudioManager>(), nullptr);
    Step(1, kStep);
    EXPECT_EQ(controller->GlobalManagerHolder().GetManager<AudioManager>(), &manager);
}

TEST_F(AudioManagerTest, PlayingAnEntryWithoutAClipLogsInvalidSongAndPlaysNothing) {
    AudioManager& manager = MakeManager({Entry(AudioName::MenuTheme2, 0.0), Entry(AudioName::Click, 0.5)});
    Engine::LogCapture log;
    manager.Play(AudioName::MenuTheme2);
    // An entry without a clip is a logged error, unlike a name without an entry, which throws.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Invalid song: MenuTheme2"});
    EXPECT_TRUE(device->PlayingVoices().empty());
    // The other operations pass over it.
    manager.Stop(AudioName::MenuTheme2);
    // Stop, SetVolume and the two stop-all calls must tolerate the null source and log nothing, so
    // the error count is still 1 afterwards.
    manager.SetVolume(AudioName::MenuTheme2, 0.5f);
    manager.StopAll();
    manager.StopAllThemes();
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(manager.GetLength(AudioName::MenuTheme2), 0.0f);
    EXPECT_EQ(log.Errors().back(), "Invalid song: MenuTheme2");
}

TEST_F(AudioManagerTest, ANameWithoutAnEntryRaisesSoundWasNotFound) {
    AudioManager& manager = MakeManager({Entry(AudioName::Click, 0.5)});
    const std::string expected = "Sound was not found. Sound name: Win";
    // Turns a call into text: the exception's message, or "no error" if it returns normally. An
    // exception of another type is not caught and fails the test.
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { manager.FindSound(AudioName::Win); }), expected);
    EXPECT_EQ(message([&] { manager.Play(AudioName::Win); }), expected);
    EXPECT_EQ(message([&] { manager.Stop(AudioName::Win); }), expected);
    EXPECT_EQ(message([&] { manager.SetVolume(AudioName::Win, 1.0f); }), expected);
    EXPECT_EQ(message([&] { manager.GetLength(AudioName::Win); }), expected);
}

TEST_F(AudioManagerTest, PlayStartsFromTheBeginningAndGetLengthIsTheClipLength) {
    AudioManager& manager = MakeManager({Entry(AudioName::Win, 2.0)});
    EXPECT_FLOAT_EQ(manager.GetLength(AudioName::Win), 2.0f);
    manager.Play(AudioName::Win);
    // 8 steps of 0.0625 s put the source at 0.5 s of its 2 s clip, so the second Play has a
    // position to rewind.
    Step(kFramesPerSecond / 2, kStep);
    Engine::AudioSource& source = *manager.FindSound(AudioName::Win).source;
    EXPECT_NEAR(source.time(), 0.5f, 1e-4);
    manager.Play(AudioName::Win);
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_TRUE(source.isPlaying());
    manager.Stop(AudioName::Win);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioManagerTest, StopAllThemesLeavesEffectsPlaying) {
    AudioManager& manager = MakeManager(AllSounds(5.0));
    // No step follows, so no clip can run out by itself; whatever falls silent was stopped by the
    // manager.
    for (int v = 0; v < kAudioNameCount; ++v) manager.Play(static_cast<AudioName>(v));
    manager.StopAllThemes();
    std::vector<AudioName> expected;
    // Themes come before BuildingUpgrade in the enum, so the names from there on are the effects
    // expected to survive.
    for (int v = static_cast<int>(AudioName::BuildingUpgrade); v < kAudioNameCount; ++v)
        expected.push_back(static_cast<AudioName>(v));
    EXPECT_EQ(PlayingNames(manager), expected);
    manager.StopAll();
    EXPECT_TRUE(PlayingNames(manager).empty());
}

// Ducking works through the mixer group's volume, while SetVolume works on one source. The test
// uses both at once to show that they don't disturb each other.
TEST_F(AudioManagerTest, StopMusicDucksTheMusicGroupOnly) {
    std::vector<Sound> sounds = {Entry(AudioName::BattleTheme2, 5.0, 0.5f),
                                 Entry(AudioName::TalantGenerated, 5.0, 0.3f)};
    AudioManager& manager = MakeManager(sounds);
    manager.Play(AudioName::BattleTheme2);
    manager.Play(AudioName::TalantGenerated);
    // Voice ids are taken while both sounds play, so the same voices can be looked up on the
    // device before and after ducking.
    const Engine::VoiceId theme = manager.FindSound(AudioName::BattleTheme2).source->voice();
    const Engine::VoiceId jingle = manager.FindSound(AudioName::TalantGenerated).source->voice();

    manager.StopMusic();
    float db = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("Volume", db));
    EXPECT_FLOAT_EQ(db, -30.0f);
    manager.SetVolume(AudioName::TalantGenerated, 1.0f);
    // The device's gain is read only after a frame has run following the changes.
    Step(1, kStep);
    // -30 dB is a factor of 10^(-30/20) = 0.0316228, so the theme's 0.5 becomes about 0.0158. The
    // jingle is in the effects group and keeps its full 1.0.
    EXPECT_NEAR(device->Find(theme)->settings.gain, 0.5f * 0.0316228f, 1e-5f);
    EXPECT_FLOAT_EQ(device->Find(jingle)->settings.gain, 1.0f);
    EXPECT_TRUE(device->Find(theme)->playing);  // ducked, not stopped

    manager.ContinueMusic();
    manager.SetVolume(AudioName::TalantGenerated, 0.3f);
    Step(1, kStep);
    // The theme returns to its own 0.5, so ducking did not overwrite the source's volume.
    EXPECT_FLOAT_EQ(device->Find(theme)->settings.gain, 0.5f);
    EXPECT_FLOAT_EQ(device->Find(jingle)->settings.gain, 0.3f);
}

// The null second argument is the music group, leaving StopMusic nothing to duck; it must log an
// error and not crash.
TEST_F(AudioManagerTest, WithoutAMusicGroupStopMusicSaysSo) {
    AudioManager& manager = Engine::World::CreateGameObject("AudioManager")
                                .AddComponent<AudioManager>(std::vector<Sound>{Entry(AudioName::Click, 0.5)}, nullptr);
    Engine::LogCapture log;
    manager.StopMusic();
    EXPECT_TRUE(log.HasError("no music mixer group"));
}

// Changing from one PlainState to another still exits the first, and that exit silences a theme
// and an effect alike.
TEST_F(AudioManagerTest, EveryStateExitStopsAllSounds) {
    AudioManager& manager = MakeManager(AllSounds(5.0));
    manager.Play(AudioName::BattleTheme1);
    manager.Play(AudioName::CastleShoot);
    controller->ChangeState(std::make_unique<PlainState>());
    EXPECT_TRUE(PlayingNames(manager).empty());
}

// The controller outlives the manager here, so the state exit must not reach the destroyed object
// or log an error.
TEST_F(AudioManagerTest, StateExitAfterTheManagerIsGoneDoesNothing) {
    AudioManager& manager = MakeManager(AllSounds());
    Engine::World::DestroyImmediate(&manager.gameObject());
    Engine::LogCapture log;
    controller->ChangeState(std::make_unique<PlainState>());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AudioManagerTest, BadEditorDataIsReportedAndTheFirstEntryWins) {
    // Click is listed twice, and IceSound has both volume and pitch out of range.
    std::vector<Sound> sounds = {Entry(AudioName::Click, 0.5, 0.7f), Entry(AudioName::Click, 1.0, 0.2f),
                                 Entry(AudioName::IceSound, 0.5, 1.5f, 0.0f)};
    // Opened before the manager is made, because the faults are reported while it is being set up.
    Engine::LogCapture log;
    AudioManager& manager = MakeManager(sounds);
    EXPECT_TRUE(log.HasError("sound Click is listed more than once"));
    EXPECT_TRUE(log.HasError("sound IceSound has volume 1.5 outside 0..1"));
    EXPECT_TRUE(log.HasError("sound IceSound has pitch 0 outside 0.1..3"));
    // The second Click gets no source, so three entries give two, and the first one's volume of
    // 0.7 holds.
    EXPECT_EQ(manager.gameObject().GetComponents<Engine::AudioSource>().size(), 2u);
    EXPECT_FLOAT_EQ(manager.FindSound(AudioName::Click).source->volume(), 0.7f);
    Engine::AudioSource& ice = *manager.FindSound(AudioName::IceSound).source;
    // Values out of range are clamped to the nearest limit on the source: volume 1.5 to 1, pitch 0
    // to 0.1.
    EXPECT_FLOAT_EQ(ice.volume(), 1.0f);
    EXPECT_FLOAT_EQ(ice.pitch(), 0.1f);
    // The editor data itself stays as it was given.
    EXPECT_FLOAT_EQ(manager.sounds[2].pitch, 0.0f);
    // The duplicate entry stays in the list even though it is not used.
    EXPECT_EQ(manager.sounds.size(), 3u);
}

}  // namespace
}  // namespace Torvane
