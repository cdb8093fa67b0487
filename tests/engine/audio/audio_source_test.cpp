/*
 * Drives audio sources against a silent device that records what it is told, so playback can be
 * checked without sound hardware. A source passes its clip, gain, pitch and loop flag to a voice
 * on the current device, and stepping the engine moves the play position on and ends clips that
 * run out. Volume set on the source reaches the voice at once, while a mixer group's volume
 * arrives with the next step.
 */
#include "engine/audio/audio_source.h"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/debug.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace Torvane::Engine {
namespace {

// Builds a mono sine at half amplitude, sampled at 22050 Hz. The sample count fixes the length:
// 0.5 s gives 11025 samples.
std::shared_ptr<const AudioClip> Tone(double seconds, const char* name = "tone") {
    std::vector<float> data(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = 0.5f * static_cast<float>(std::sin(i * 0.1));
    return std::make_shared<const AudioClip>(name, std::move(data), 1, 22050);
}

class AudioSourceTest : public Testing::EngineFixture {
protected:
    static constexpr float kStep = 0.05f;

    void SetUp() override {
        EngineFixture::SetUp();
        device = std::make_shared<SilentAudioDevice>();
        AudioDevice::SetCurrent(device);
    }

    // Play-on-awake is switched off so the source stays quiet until the test calls Play().
    AudioSource& MakeSource(std::shared_ptr<const AudioClip> clip, const char* objectName = "Speaker") {
        AudioSource& source = World::CreateGameObject(objectName).AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(std::move(clip));
        return source;
    }

    // Throws when the source has no voice, so a test fails with a message instead of reading
    // through null. The lookup uses the device the fixture holds now, so after a device swap that
    // member has to be updated first.
    const SilentAudioDevice::Voice& VoiceOf(const AudioSource& source) const {
        const SilentAudioDevice::Voice* v = device->Find(source.voice());
        if (!v) throw std::logic_error("source has no voice on the test device");
        return *v;
    }

    std::shared_ptr<SilentAudioDevice> device;
};

TEST_F(AudioSourceTest, PlayHandsTheDeviceClipVolumePitchAndLoop) {
    auto clip = Tone(1.0);
    AudioSource& source = MakeSource(clip);
    source.SetVolume(0.5f);
    source.SetPitch(1.5f);
    source.SetLoop(true);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    const auto& voice = VoiceOf(source);
    EXPECT_EQ(voice.clip, clip);
    EXPECT_FLOAT_EQ(voice.settings.gain, 0.5f);
    EXPECT_FLOAT_EQ(voice.settings.pitch, 1.5f);
    EXPECT_TRUE(voice.settings.loop);
    EXPECT_EQ(voice.plays, 1);
}

// Position runs at step times pitch. At pitch 2 the 1 s clip lasts 10 steps of 0.05 s: after 9
// steps time() is 0.9 and the source still plays, and two more take it past the end, the extra one
// leaving room for rounding. A finished source reads time 0.
TEST_F(AudioSourceTest, AClipEndsAfterItsLengthDividedByPitch) {
    struct Case {
        float pitch;
        float heardSeconds;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{2.0f, 0.5f}, Case{0.5f, 2.0f}}) {
        AudioSource& source = MakeSource(Tone(1.0));
        source.SetPitch(c.pitch);
        source.Play();
        // Rounded, because 0.05 has no exact float form and truncation could lose a step.
        const int frames = static_cast<int>(std::lround(c.heardSeconds / kStep));
        Step(frames - 1, kStep);
        EXPECT_TRUE(source.isPlaying()) << "pitch " << c.pitch;
        EXPECT_NEAR(source.time(), (frames - 1) * kStep * c.pitch, 1e-4) << "pitch " << c.pitch;
        Step(2, kStep);
        EXPECT_FALSE(source.isPlaying()) << "pitch " << c.pitch;
        EXPECT_EQ(source.time(), 0.0f);
        World::DestroyImmediate(&source.gameObject());
    }
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
    AudioSource& source = MakeSource(Tone(1.0));
    source.Play();
    Step(10, kStep);
    EXPECT_NEAR(source.time(), 0.5f, 1e-4);
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(VoiceOf(source).plays, 2);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsUntilStopped) {
    AudioSource& source = MakeSource(Tone(0.5));
    source.SetLoop(true);
    source.Play();
    Step(13, kStep);  // 0.65 s
    EXPECT_TRUE(source.isPlaying());
    // 0.65 s into a 0.5 s clip is 0.15 s into the second round.
    EXPECT_NEAR(source.time(), 0.15f, 1e-4);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    Step(1, kStep);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeWhenTheGameIsFrozen) {
    AudioSource& source = MakeSource(Tone(1.0));
    source.Play();
    Time::SetTimeScale(0.0f);
    // Game time stands still at scale 0, yet these 10 steps carry the sound 0.5 s forward.
    Step(10, kStep);
    EXPECT_NEAR(source.time(), 0.5f, 1e-4);
}

TEST_F(AudioSourceTest, MixerGroupVolumeReachesTheDeviceAtTheNextAudioUpdate) {
    auto mixer = AudioMixer::Create("Mixer");
    auto music = mixer->AddGroup("Music");
    auto effects = mixer->AddGroup("Effects");
    mixer->ExposeVolume("Volume", music);
    AudioSource& theme = MakeSource(Tone(2.0), "Theme");
    theme.SetVolume(0.8f);
    theme.SetOutputAudioMixerGroup(music);
    AudioSource& click = MakeSource(Tone(2.0), "Click");
    click.SetVolume(0.6f);
    click.SetOutputAudioMixerGroup(effects);
    theme.Play();
    click.Play();

    // Both sources are already playing. After one step the change must reach the theme, as 0.8 *
    // 0.0316 = 0.0253, and leave the click alone because its group is a sibling of Music.
    ASSERT_TRUE(mixer->SetFloat("Volume", -30.0f));
    Step(1, kStep);
    EXPECT_NEAR(VoiceOf(theme).settings.gain, 0.8f * 0.0316228f, 1e-5f);
    EXPECT_FLOAT_EQ(VoiceOf(click).settings.gain, 0.6f);

    ASSERT_TRUE(mixer->SetFloat("Volume", 0.0f));
    Step(1, kStep);
    EXPECT_FLOAT_EQ(VoiceOf(theme).settings.gain, 0.8f);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndBadValuesAreRejected) {
    AudioSource& source = MakeSource(Tone(1.0));
    source.Play();
    source.SetVolume(1.5f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.SetVolume(-0.5f);
    EXPECT_EQ(source.volume(), 0.0f);
    // No step in between: a volume change on the source goes straight to the playing voice.
    EXPECT_EQ(VoiceOf(source).settings.gain, 0.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(source.SetVolume(nan), std::invalid_argument);
    // A clip lasts its length divided by pitch, so zero or negative values give no usable playing
    // time. A refused value must leave the old one in place.
    for (float pitch : {0.0f, -1.0f, nan, std::numeric_limits<float>::infinity()})
        EXPECT_THROW(source.SetPitch(pitch), std::invalid_argument) << pitch;
    EXPECT_EQ(source.pitch(), 1.0f);
    EXPECT_EQ(source.volume(), 0.0f);
}

TEST_F(AudioSourceTest, PlayWithoutAClipOrWhileDisabledSaysSoAndPlaysNothing) {
    LogCapture log;
    AudioSource& empty = MakeSource(nullptr, "Mute");
    empty.Play();
    EXPECT_TRUE(log.HasError("AudioSource on \"Mute\": Play without a clip"));
    EXPECT_FALSE(empty.isPlaying());

    AudioSource& off = MakeSource(Tone(1.0), "Off");
    off.SetEnabled(false);
    off.Play();
    EXPECT_TRUE(log.HasError("AudioSource on \"Off\": cannot play"));
    EXPECT_FALSE(off.isPlaying());
    EXPECT_TRUE(device->PlayingVoices().empty());
}

// A voice lasts as long as its source, not as long as its sound. Disabling and deactivating
// silence it but the count stays 1; destroying the object brings it to 0 and takes the source off
// the system's count.
TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsAndDestroyingReleasesTheVoice) {
    AudioSource& source = MakeSource(Tone(1.0));
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.SetEnabled(true);
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device->voiceCount(), 1u);
    World::DestroyImmediate(&source.gameObject());
    EXPECT_EQ(device->voiceCount(), 0u);
    EXPECT_EQ(AudioSystem::Instance().sourceCount(), 0u);
}

TEST_F(AudioSourceTest, ChangingTheClipStops) {
    AudioSource& source = MakeSource(Tone(1.0));
    source.Play();
    source.SetClip(Tone(0.5, "other"));
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenThePrefabWakes) {
    auto clip = Tone(1.0);
    // Added directly instead of through MakeSource, which would switch play-on-awake off. Waking
    // waits until the builder is done, so the clip set after AddComponent is in place by then.
    Prefab prefab("Ambience", [clip](GameObject& root) {
        AudioSource& s = root.AddComponent<AudioSource>();
        s.SetClip(clip);
        EXPECT_FALSE(s.isPlaying());  // nothing wakes inside the builder
    });
    GameObject& object = World::Instantiate(prefab);
    EXPECT_TRUE(object.GetComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioSourceTest, ANewDeviceTakesOverPlayingSourcesWhereTheyWere) {
    AudioSource& playing = MakeSource(Tone(1.0), "Playing");
    AudioSource& idle = MakeSource(Tone(1.0), "Idle");
    playing.SetVolume(0.25f);
    playing.Play();
    Step(6, kStep);
    auto next = std::make_shared<SilentAudioDevice>();
    // Watches the old device without owning it. Once the fixture's pointer is reset, expiry shows
    // that nothing else still holds the device.
    std::weak_ptr<SilentAudioDevice> old = device;
    AudioDevice::SetCurrent(next);
    device.reset();
    EXPECT_TRUE(old.expired());  // closed once its voices moved
    device = next;

    // The idle source gets a voice too, so its later Play() works on the new device. The playing
    // one carries on at 6 * 0.05 = 0.3 s.
    EXPECT_EQ(device->voiceCount(), 2u);
    EXPECT_TRUE(playing.isPlaying());
    EXPECT_NEAR(playing.time(), 0.3f, 1e-4);
    EXPECT_FLOAT_EQ(VoiceOf(playing).settings.gain, 0.25f);
    EXPECT_FALSE(idle.isPlaying());
    idle.Play();
    EXPECT_TRUE(idle.isPlaying());
}

TEST_F(AudioSourceTest, EngineResetLeavesAFreshSilentDevice) {
    MakeSource(Tone(1.0)).Play();
    // The fixture's pointer keeps the old device alive past the reset, so its voice count can
    // still be read.
    Engine::Reset();
    auto* fresh = dynamic_cast<SilentAudioDevice*>(&AudioDevice::Current());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, device.get());
    EXPECT_EQ(fresh->voiceCount(), 0u);
    EXPECT_EQ(device->voiceCount(), 0u);  // the old one got every voice back
    EXPECT_EQ(AudioSystem::Instance().sourceCount(), 0u);
}

}  // namespace
}  // namespace Torvane::Engine
