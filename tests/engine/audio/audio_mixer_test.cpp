/*
 * Checks how a mixer turns named decibel parameters into linear group gains. SetFloat stores a
 * clamped value under an exposed name, and Gain() on a group multiplies its own factor with those
 * of its ancestors up to the master. Mistakes in building the tree throw, while a bad parameter
 * name or value logs an error and returns false.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/debug.h"

namespace Torvane::Engine {
namespace {

// 20 * log10(0.5)
constexpr float kHalfDb = -6.0206f;

// Strings sits under Music, which sits under the master since no parent was given. Halving Music
// gives Strings 0.5, and halving the master as well gives 0.5 * 0.5 = 0.25.
TEST(AudioMixer, GroupGainMultipliesDownTheTree) {
    auto mixer = AudioMixer::Create("Mixer");
    auto music = mixer->AddGroup("Music");
    auto strings = mixer->AddGroup("Strings", music);
    mixer->ExposeVolume("MasterVolume", mixer->master());
    mixer->ExposeVolume("MusicVolume", music);
    EXPECT_FLOAT_EQ(strings->Gain(), 1.0f);

    ASSERT_TRUE(mixer->SetFloat("MusicVolume", kHalfDb));
    EXPECT_NEAR(music->Gain(), 0.5f, 1e-4f);
    EXPECT_NEAR(strings->Gain(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(mixer->master()->Gain(), 1.0f);

    ASSERT_TRUE(mixer->SetFloat("MasterVolume", kHalfDb));
    EXPECT_NEAR(strings->Gain(), 0.25f, 1e-4f);
    EXPECT_EQ(strings->parent(), music.get());
    EXPECT_EQ(&strings->audioMixer(), mixer.get());
}

TEST(AudioMixer, ValuesAreClampedAndTheBottomIsSilence) {
    auto mixer = AudioMixer::Create("Mixer");
    auto music = mixer->AddGroup("Music");
    mixer->ExposeVolume("Volume", music);
    struct Case {
        float set;
        float stored;
        float gain;
    };
    // Gain is 10^(dB / 20), so -30 gives 0.0316 and 20 gives 10. At the -80 floor the formula
    // would still give 0.0001, but the gain must be zero, and the 1e-5 tolerance is tight enough
    // to tell the two apart.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f},         {-30.0f, -30.0f, 0.0316228f}, {20.0f, 20.0f, 10.0f},
        {45.0f, 20.0f, 10.0f},      {-80.0f, -80.0f, 0.0f},       {-200.0f, -80.0f, 0.0f},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(mixer->SetFloat("Volume", c.set)) << c.set;
        // Outside the allowed range, so a GetFloat that returns true without writing is caught.
        float value = 1234.0f;
        ASSERT_TRUE(mixer->GetFloat("Volume", value));
        EXPECT_FLOAT_EQ(value, c.stored) << c.set;
        EXPECT_NEAR(music->Gain(), c.gain, 1e-5f) << c.set;
    }
}

TEST(AudioMixer, BadParameterOrValueIsReportedAndChangesNothing) {
    auto mixer = AudioMixer::Create("GameMixer");
    auto music = mixer->AddGroup("Music");
    mixer->ExposeVolume("Volume", music);
    ASSERT_TRUE(mixer->SetFloat("Volume", -10.0f));
    LogCapture log;
    EXPECT_FALSE(mixer->SetFloat("Volumee", -30.0f));
    EXPECT_TRUE(log.HasError("no exposed parameter \"Volumee\""));
    // NaN has no place in the range to clamp to, so it is refused and the earlier -10 stays.
    EXPECT_FALSE(mixer->SetFloat("Volume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(log.HasError("\"Volume\" cannot be set"));
    float value = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("Volume", value));
    EXPECT_FLOAT_EQ(value, -10.0f);
    float untouched = 7.0f;
    EXPECT_FALSE(mixer->GetFloat("Pitch", untouched));
    EXPECT_FLOAT_EQ(untouched, 7.0f);

    ASSERT_TRUE(mixer->ClearFloat("Volume"));
    ASSERT_TRUE(mixer->GetFloat("Volume", value));
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST(AudioMixer, GroupsAndParametersMustBeUniqueAndOwned) {
    auto mixer = AudioMixer::Create("A");
    auto other = AudioMixer::Create("B");
    auto music = mixer->AddGroup("Music");
    EXPECT_THROW(mixer->AddGroup("Music"), std::invalid_argument);
    // Create has already made the root group under this name.
    EXPECT_THROW(mixer->AddGroup("Master"), std::invalid_argument);
    EXPECT_THROW(mixer->AddGroup("Drums", other->master()), std::invalid_argument);
    EXPECT_THROW(other->ExposeVolume("Volume", music), std::invalid_argument);
    mixer->ExposeVolume("Volume", music);
    EXPECT_THROW(mixer->ExposeVolume("Volume", mixer->master()), std::invalid_argument);
    EXPECT_EQ(mixer->FindGroup("Music"), music);
    EXPECT_EQ(mixer->FindGroup("Voice"), nullptr);
}

TEST(AudioMixer, AGroupKeepsItsMixerAlive) {
    std::shared_ptr<AudioMixerGroup> music;
    {
        auto mixer = AudioMixer::Create("Mixer");
        music = mixer->AddGroup("Music");
        mixer->ExposeVolume("Volume", music);
    }
    // The local mixer pointer is gone here; audioMixer() returns a reference, which would dangle
    // if the group did not share ownership.
    EXPECT_TRUE(music->audioMixer().SetFloat("Volume", kHalfDb));
    EXPECT_NEAR(music->Gain(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace Torvane::Engine
