/*
 * Measures the synthesised clips as signals and follows them into the mixer and the audio manager.
 * AllNames feeds the loops that check length, peak, loudness and resting ends, while Profile
 * reduces a clip to a coarse picture so that two clips can be compared without lining up their
 * samples. Later tests check the routing to mixer groups, first on the bare sound list and then on
 * a live AudioManager. The clip tests need no fixture; the manager test uses GameFixture because
 * it creates a game object.
 */
#include "content/clip_bank.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "engine/audio_clip.h"
#include "engine/audio_mixer.h"
#include "engine/world.h"
#include "support/game_fixture.h"

namespace Torvane::Content {
namespace {

// Builds the names by casting 0 to kAudioNameCount - 1, so the enumerators have to run from 0
// without gaps.
std::vector<AudioName> AllNames() {
    std::vector<AudioName> names;
    for (int v = 0; v < kAudioNameCount; ++v) names.push_back(static_cast<AudioName>(v));
    return names;
}

// Sums in double because a theme has very many small squares to add. An empty clip gives 0 instead
// of dividing by zero.
double Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(ClipBank, EveryNameHasAnAudibleClipOfItsKind) {
    for (AudioName name : AllNames()) {
        auto clip = ClipBank::Clip(name);
        ASSERT_NE(clip, nullptr) << ToString(name);
        EXPECT_EQ(clip->name(), ToString(name));
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), ClipBank::kFrequency);
        if (IsTheme(name)) {
            EXPECT_GE(clip->length(), 6.0f) << ToString(name);
            EXPECT_LE(clip->length(), 15.0f) << ToString(name);
        } else {
            EXPECT_GE(clip->length(), 0.03f) << ToString(name);
            EXPECT_LE(clip->length(), 2.5f) << ToString(name);
        }
        const auto& data = clip->data();
        // The comparison finds the sample furthest from zero, which may be negative, hence the
        // outer abs: 0.2 and -0.8 give a peak of 0.8.
        const float peak = std::abs(*std::max_element(data.begin(), data.end(),
                                                      [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_NEAR(peak, IsTheme(name) ? 0.7f : 0.8f, 1e-3f) << ToString(name);
        // The peak alone would accept one loud spike in silence; the RMS floor demands sound over
        // the clip's length.
        EXPECT_GT(Rms(data), 0.03) << ToString(name);
    }
}

// A clip that starts or stops away from zero clicks; a theme would click at every loop.
TEST(ClipBank, ClipsStartAndEndAtRest) {
    for (AudioName name : AllNames()) {
        const auto& data = ClipBank::Clip(name)->data();
        EXPECT_LT(std::abs(data.front()), 0.01f) << ToString(name);
        EXPECT_LT(std::abs(data.back()), 0.01f) << ToString(name);
    }
}

TEST(ClipBank, SynthesisIsDeterministicAndTheBankShares) {
    for (AudioName name : {AudioName::BattleTheme2, AudioName::ThunderSound, AudioName::Click}) {
        // Two syntheses are compared sample by sample, whereas the two Clip results are compared
        // as pointers: the bank must hand out the same object.
        EXPECT_EQ(ClipBank::Synthesise(name)->data(), ClipBank::Synthesise(name)->data()) << ToString(name);
        EXPECT_EQ(ClipBank::Clip(name), ClipBank::Clip(name));
    }
    EXPECT_THROW(ClipBank::Clip(static_cast<AudioName>(kAudioNameCount)), std::invalid_argument);
    EXPECT_THROW(ClipBank::Clip(static_cast<AudioName>(-1)), std::invalid_argument);
}

// A rough picture of what the ear gets: loudness and brightness (zero crossings) per 50 ms.
std::vector<double> Profile(const Engine::AudioClip& clip) {
    const std::size_t frame = static_cast<std::size_t>(clip.frequency() / 20);
    const auto& d = clip.data();
    std::vector<double> out;
    // Steps in whole frames of a twentieth of a second; a shorter tail is left out.
    for (std::size_t at = 0; at + frame <= d.size(); at += frame) {
        double energy = 0.0;
        int crossings = 0;
        for (std::size_t i = at; i < at + frame; ++i) {
            energy += static_cast<double>(d[i]) * d[i];
            // The i > at test keeps the first sample from looking back into the previous frame, or
            // before the data. Zero counts as positive, so -0.1 to 0 is a crossing and 0 to 0.1 is
            // not.
            if (i > at && (d[i] >= 0.0f) != (d[i - 1] >= 0.0f)) ++crossings;
        }
        out.push_back(std::sqrt(energy / static_cast<double>(frame)));
        out.push_back(crossings / static_cast<double>(frame));
    }
    return out;
}

TEST(ClipBank, NoTwoSoundsAlike) {
    const std::vector<AudioName> names = AllNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const auto a = ClipBank::Clip(names[i]);
            const auto b = ClipBank::Clip(names[j]);
            const double lengthRatio = std::max(a->length(), b->length()) / std::min(a->length(), b->length());
            // Clips whose lengths differ by more than a tenth already count as distinct: 1.0 s
            // against 1.2 s is skipped, 1.0 s against 1.05 s is compared.
            if (lengthRatio > 1.1) continue;
            const std::vector<double> pa = Profile(*a);
            const std::vector<double> pb = Profile(*b);
            const std::size_t n = std::min(pa.size(), pb.size());
            double diff = 0.0;
            double scale = 0.0;
            for (std::size_t k = 0; k < n; ++k) {
                diff += std::abs(pa[k] - pb[k]);
                scale += std::abs(pa[k]) + std::abs(pb[k]);
            }
            // The ratio is 0 for equal profiles and at most 1. For a single pair of values, 0.4
            // against 0.2 gives 0.2 / 0.6 = 0.33 and passes, while 0.4 against 0.35 gives 0.067
            // and fails.
            EXPECT_GT(diff / scale, 0.15) << ToString(names[i]) << " and " << ToString(names[j]) << " sound alike";
        }
    }
}

TEST(ClipBank, SoundsPutThemesOnMusicAndTheRestOnEffects) {
    auto mixer = ClipBank::CreateMixer();
    const std::vector<Sound> sounds = ClipBank::CreateSounds(mixer);
    ASSERT_EQ(sounds.size(), static_cast<std::size_t>(kAudioNameCount));
    for (int v = 0; v < kAudioNameCount; ++v) {
        const Sound& s = sounds[static_cast<std::size_t>(v)];
        EXPECT_EQ(s.audioName, static_cast<AudioName>(v));
        EXPECT_EQ(s.clip, ClipBank::Clip(s.audioName));
        EXPECT_EQ(s.mixer, mixer->FindGroup(IsTheme(s.audioName) ? "Music" : "Effects")) << ToString(s.audioName);
        EXPECT_GT(s.volume, 0.0f);
        EXPECT_LE(s.volume, 1.0f);
        EXPECT_EQ(s.pitch, 1.0f);
    }
    // Starts away from the expected 0 so that a GetFloat which leaves it untouched is noticed.
    float db = 1.0f;
    EXPECT_TRUE(mixer->GetFloat("Volume", db));
    EXPECT_EQ(db, 0.0f);
}

class ClipBankManagerTest : public Testing::GameFixture {};

TEST_F(ClipBankManagerTest, TheAudioManagerGetsEverySoundAndTheMusicGroup) {
    AudioManager& manager = ClipBank::AddAudioManager(Engine::World::CreateGameObject("AudioManager"));
    for (int v = 0; v < kAudioNameCount; ++v)
        EXPECT_TRUE(manager.FindSound(static_cast<AudioName>(v)).source) << v;
    ASSERT_NE(manager.musicMixer, nullptr);
    EXPECT_EQ(manager.musicMixer->name(), "Music");
    // Stopping the music has to show in the mixer's Volume parameter, read here through the group
    // the manager holds.
    manager.StopMusic();
    float db = 0.0f;
    ASSERT_TRUE(manager.musicMixer->audioMixer().GetFloat("Volume", db));
    EXPECT_EQ(db, AudioManager::kMusicOffDb);
}

}  // namespace
}  // namespace Torvane::Content
