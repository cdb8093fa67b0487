/*
 * Checks the sounds ClipBank makes: their length, loudness, resting ends, difference from each
 * other, mixer routing and repeatability. Several tests walk AllNames and read the shared clips
 * from ClipBank::Clip, while Synthesise is called where samples have to be compared. ReferenceMix
 * is a second, slower synthesiser: Tone, Bell and Noise add into one buffer through Span and
 * Level, and Finish scales the sum to a peak. The recipes in kReferenceCases repeat those of five
 * effects, so a change to one of these effects in the bank has to be made here too.
 */
#include "content/looks/clip_bank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

namespace Torvane::Content {
namespace {

// Casts the integers from 0 to kAudioNameCount - 1, so a name added to the enum is tested with no
// list to update, as long as the enum's values stay contiguous from 0.
std::vector<AudioName> AllNames() {
    std::vector<AudioName> names;
    for (int v = 0; v < kAudioNameCount; ++v) names.push_back(static_cast<AudioName>(v));
    return names;
}

// Root mean square, summed in double so that long themes lose no precision; an empty clip gives 0
// instead of dividing by zero.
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
        // Themes are long enough to loop as music, 6 to 15 seconds; the other sounds are short
        // effects of at most 2.5 seconds.
        if (IsTheme(name)) {
            EXPECT_GE(clip->length(), 6.0f) << ToString(name);
            EXPECT_LE(clip->length(), 15.0f) << ToString(name);
        } else {
            EXPECT_GE(clip->length(), 0.03f) << ToString(name);
            EXPECT_LE(clip->length(), 2.5f) << ToString(name);
        }
        const auto& data = clip->data();
        // The peak is taken by magnitude, so a clip whose deepest trough is -0.8 and whose highest
        // crest is 0.5 still has a peak of 0.8.
        const float peak = std::abs(*std::max_element(data.begin(), data.end(),
                                                      [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_NEAR(peak, IsTheme(name) ? 0.7f : 0.8f, 1e-3f) << ToString(name);
        // The peak alone would pass a clip that is one spike in silence; the mean level rules that
        // out.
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
        // Exact equality of the samples: noise has to start from a fixed seed, and nothing may
        // carry over from one synthesis to the next.
        EXPECT_EQ(ClipBank::Synthesise(name)->data(), ClipBank::Synthesise(name)->data()) << ToString(name);
        // This compares the pointers, not the samples: both calls must return the same clip
        // object.
        EXPECT_EQ(ClipBank::Clip(name), ClipBank::Clip(name));
    }
    // The count is one past the last name and -1 is one before the first, so both edges of the
    // valid range are tried.
    EXPECT_THROW(ClipBank::Clip(static_cast<AudioName>(kAudioNameCount)), std::invalid_argument);
    EXPECT_THROW(ClipBank::Clip(static_cast<AudioName>(-1)), std::invalid_argument);
}

// A rough picture of what the ear gets: loudness and brightness (zero crossings) per 50 ms.
std::vector<double> Profile(const Engine::AudioClip& clip) {
    const std::size_t frame = static_cast<std::size_t>(clip.frequency() / 20);
    const auto& d = clip.data();
    std::vector<double> out;
    // A tail shorter than a frame is dropped: a clip of 0.12 s gives two frames, so four numbers.
    for (std::size_t at = 0; at + frame <= d.size(); at += frame) {
        double energy = 0.0;
        int crossings = 0;
        for (std::size_t i = at; i < at + frame; ++i) {
            energy += static_cast<double>(d[i]) * d[i];
            // Zero counts as positive. The first sample of a frame has no predecessor inside it
            // and is skipped, so frames stay independent.
            if (i > at && (d[i] >= 0.0f) != (d[i - 1] >= 0.0f)) ++crossings;
        }
        out.push_back(std::sqrt(energy / static_cast<double>(frame)));
        // Dividing by the frame length keeps the rate between 0 and 1, on a scale comparable with
        // the loudness beside it.
        out.push_back(crossings / static_cast<double>(frame));
    }
    return out;
}

// Takes each pair once. Clips whose lengths differ by more than a tenth already count as distinct:
// 2.2 s against 1.5 s is a ratio of 1.47 and is skipped, while 0.36 s against 0.35 s is 1.03 and
// goes on to the profiles.
TEST(ClipBank, NoTwoSoundsAlike) {
    const std::vector<AudioName> names = AllNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const auto a = ClipBank::Clip(names[i]);
            const auto b = ClipBank::Clip(names[j]);
            const double lengthRatio = std::max(a->length(), b->length()) / std::min(a->length(), b->length());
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
            // The quotient is 0 for equal profiles and at most 1, since no entry is negative.
            // Entries of 0.2 and 0.1 give 0.1 / 0.3 = 0.33 and pass; 0.2 and 0.16 give 0.04 / 0.36
            // = 0.11 and fail.
            EXPECT_GT(diff / scale, 0.15) << ToString(names[i]) << " and " << ToString(names[j]) << " sound alike";
        }
    }
}

TEST(ClipBank, SoundsPutThemesOnMusicAndTheRestOnEffects) {
    auto mixer = ClipBank::CreateMixer();
    const std::vector<Sound> sounds = ClipBank::CreateSounds(mixer);
    ASSERT_EQ(sounds.size(), static_cast<std::size_t>(kAudioNameCount));
    for (int v = 0; v < kAudioNameCount; ++v) {
        // The list is in enum order, so a name's value is also its index.
        const Sound& s = sounds[static_cast<std::size_t>(v)];
        EXPECT_EQ(s.audioName, static_cast<AudioName>(v));
        EXPECT_EQ(s.clip, ClipBank::Clip(s.audioName));
        EXPECT_EQ(s.mixer, mixer->FindGroup(IsTheme(s.audioName) ? "Music" : "Effects")) << ToString(s.audioName);
        EXPECT_GT(s.volume, 0.0f);
        EXPECT_LE(s.volume, 1.0f);
        EXPECT_EQ(s.pitch, 1.0f);
    }
    // Starts away from the expected 0 dB, so the check below fails if GetFloat leaves the variable
    // untouched.
    float db = 1.0f;
    EXPECT_TRUE(mixer->GetFloat("Volume", db));
    EXPECT_EQ(db, 0.0f);
}

// A plain rendering of the bank's instruments, one std::sin or std::pow per sample, to hold
// the bank's cheaper oscillators to the sound they stand for.
class ReferenceMix {
public:
    enum Wave { Sine, Triangle, Square, Saw };
    // Attack and release are ramp lengths in seconds; decay is a rate per second, so a decay of 12
    // leaves exp(-1.2), about 0.30 of the level, after 0.1 s.
    struct Env {
        double attack, release, decay;
    };

    // Rounds instead of truncating, so a product that lands just under a whole number does not
    // lose a sample; the comparison needs equal sizes.
    explicit ReferenceMix(double seconds) : samples_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0) {}

    // Note 69 is 440 Hz and 12 notes make an octave, so note 57 is 220 Hz.
    static double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

    // Adds one note to the mix. An endFrequency of 0 means a steady pitch; otherwise the glide
    // moves by equal ratios, so 620 to 210 Hz passes about 361 Hz halfway. The phase, in cycles,
    // is summed step by step because computing it from the current frequency and time would be
    // wrong while the pitch moves.
    void Tone(double start, double duration, double frequency, double amplitude, Wave wave, Env env,
              double endFrequency = 0.0, double vibrato = 0.0) {
        double phase = 0.0;
        Span(start, duration, [&](std::size_t i, double t) {
            double f = endFrequency > 0.0 ? frequency * std::pow(endFrequency / frequency, t / duration) : frequency;
            // Vibrato is a depth in semitones, swinging 5.5 times a second: 0.2 moves the pitch by
            // about 1.2 percent either way.
            if (vibrato > 0.0) f *= std::pow(2.0, vibrato * std::sin(kTwoPi * 5.5 * t) / 12.0);
            samples_[i] += amplitude * Level(env, t, duration) * WaveAt(wave, phase, f);
            phase += f / kRate;
        });
    }

    void Bell(double start, double duration, double frequency, double amplitude) {
        // Each row is a frequency ratio, a strength and a decay rate; the higher partials are
        // weaker and die away sooner.
        const double partials[4][3] = {{1.0, 1.0, 3.0}, {2.0, 0.5, 5.0}, {2.76, 0.35, 7.0}, {5.4, 0.2, 11.0}};
        // The release is a quarter of the note, capped at 50 ms: a bell of 0.08 s gets 20 ms, one
        // of 0.28 s gets the cap. Decay is 0 because the partials bring their own.
        const Env env{0.002, std::min(0.05, duration / 4.0), 0.0};
        Span(start, duration, [&](std::size_t i, double t) {
            double s = 0.0;
            // A partial at or above half the sample rate would fold back as a false lower tone, so
            // it is left out.
            for (const auto& p : partials)
                if (frequency * p[0] < kRate / 2.0) s += p[1] * std::exp(-p[2] * t) * std::sin(kTwoPi * frequency * p[0] * t);
            samples_[i] += amplitude * Level(env, t, duration) * s;
        });
    }

    void Noise(double start, double duration, double amplitude, Env env, double smoothing, std::uint32_t seed) {
        // A zero state would stay zero under the shifts below; the added 1 gives seed 0 a start of
        // 1.
        std::uint32_t state = seed * 2654435761u + 1u;
        double low = 0.0;
        Span(start, duration, [&](std::size_t i, double t) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // Maps the state to the range from -1 up to just under 1, then moves low towards it by
            // the smoothing share: 1 leaves the noise raw, smaller values dull it.
            low += smoothing * (static_cast<double>(state) / 2147483648.0 - 1.0 - low);
            samples_[i] += amplitude * Level(env, t, duration) * low;
        });
    }

    // Scales by the loudest magnitude and rounds to float last: with a loudest sample of 1.25 and
    // a peak of 0.8, a sample of 0.5 becomes 0.32.
    std::vector<float> Finish(double peak) const {
        double loudest = 0.0;
        for (double s : samples_) loudest = std::max(loudest, std::abs(s));
        std::vector<float> out;
        for (double s : samples_) out.push_back(static_cast<float>(s * peak / loudest));
        return out;
    }

private:
    static constexpr double kRate = ClipBank::kFrequency;
    static constexpr double kTwoPi = 6.283185307179586;

    // The ramps and the decay multiply, so they may overlap. With {0.02, 0.1, 0.4} and a 0.38 s
    // note, at 0.33 s the release gives 0.5 and the decay 0.876, so the level is about 0.44.
    static double Level(const Env& env, double t, double duration) {
        double a = 1.0;
        if (env.attack > 0.0 && t < env.attack) a = t / env.attack;
        if (env.release > 0.0 && duration - t < env.release) a *= std::max(0.0, (duration - t) / env.release);
        return a * std::exp(-env.decay * t);
    }

    static double WaveAt(Wave wave, double phase, double frequency) {
        // Keeps the harmonics at or below half the sample rate, between 1 and 12 of them: a pitch
        // of an eighth of the rate gets 4.
        const int harmonics = std::clamp(static_cast<int>(kRate / 2.0 / frequency), 1, 12);
        double s = 0.0;
        switch (wave) {
            case Sine:
                return std::sin(kTwoPi * phase);
            case Triangle:
                // Runs from 1 at phase 0 to -1 at phase 0.5, so it starts at its crest and relies
                // on the attack to begin at rest.
                return 4.0 * std::abs(phase - std::floor(phase) - 0.5) - 1.0;
            case Square:
                for (int k = 1; k <= harmonics; k += 2) s += std::sin(kTwoPi * k * phase) / k;
                return s * 4.0 / 3.141592653589793;
            case Saw:
                for (int k = 1; k <= harmonics; ++k) s += std::sin(kTwoPi * k * phase) / k;
                return s * 2.0 / 3.141592653589793;
        }
        return 0.0;
    }

    template <typename F>
    void Span(double start, double duration, F&& f) {
        // Time passed to f counts from the note's start, not the clip's. Samples past the end of
        // the buffer are cut, so a note that rounds up by one sample cannot write outside it.
        const auto first = static_cast<std::size_t>(std::lround(start * kRate));
        const auto count = static_cast<std::size_t>(std::lround(duration * kRate));
        for (std::size_t n = 0; n < count && first + n < samples_.size(); ++n) f(first + n, static_cast<double>(n) / kRate);
    }

    std::vector<double> samples_;
};

struct ReferenceCase {
    AudioName name;
    std::vector<float> (*render)();
};

// Effects that are nothing but the instruments above: a glide, steady square notes, bells,
// triangle vibrato over a falling sine, and saw horns (one with vibrato) over a kick.
const ReferenceCase kReferenceCases[] = {
    {AudioName::UnitSpawn,
     [] {
         ReferenceMix m(0.12);
         m.Tone(0.0, 0.12, 620.0, 0.6, ReferenceMix::Sine, {0.002, 0.04, 12.0}, 210.0);
         return m.Finish(0.8);
     }},
    {AudioName::BuildFailure,
     [] {
         ReferenceMix m(0.36);
         m.Tone(0.0, 0.15, ReferenceMix::Midi(50), 0.5, ReferenceMix::Square, {0.003, 0.03, 0.0});
         m.Tone(0.17, 0.19, ReferenceMix::Midi(46), 0.5, ReferenceMix::Square, {0.003, 0.06, 2.0});
         return m.Finish(0.8);
     }},
    {AudioName::GoldForKill,
     [] {
         ReferenceMix m(0.35);
         m.Bell(0.0, 0.08, ReferenceMix::Midi(83), 0.6);
         m.Bell(0.07, 0.28, ReferenceMix::Midi(88), 0.6);
         return m.Finish(0.8);
     }},
    {AudioName::Loose,
     [] {
         ReferenceMix m(2.2);
         const double notes[] = {67, 63, 60, 55};
         // Notes start 0.4 s apart and last 0.38 s, leaving a 20 ms gap; the last is held for 0.8
         // s.
         for (int i = 0; i < 4; ++i)
             m.Tone(i * 0.4, i == 3 ? 0.8 : 0.38, ReferenceMix::Midi(notes[i]), 0.5, ReferenceMix::Triangle,
                    {0.02, 0.1, 0.4}, 0.0, 0.15);
         m.Tone(1.2, 1.0, ReferenceMix::Midi(43), 0.4, ReferenceMix::Sine, {0.02, 0.5, 0.3}, ReferenceMix::Midi(41));
         return m.Finish(0.8);
     }},
    {AudioName::BattleBegins,
     [] {
         ReferenceMix m(1.5);
         const double notes[] = {55, 60, 64};
         // The third note ends at 0.36 + 0.16 = 0.52 s, just before the chord and kick enter
         // together at 0.54 s.
         for (int i = 0; i < 3; ++i)
             m.Tone(i * 0.18, 0.16, ReferenceMix::Midi(notes[i]), 0.5, ReferenceMix::Saw, {0.02, 0.04, 0.0});
         m.Tone(0.54, 0.9, ReferenceMix::Midi(67), 0.55, ReferenceMix::Saw, {0.03, 0.3, 0.8}, 0.0, 0.2);
         m.Tone(0.54, 0.9, ReferenceMix::Midi(55), 0.3, ReferenceMix::Saw, {0.03, 0.3, 0.8});
         m.Tone(0.54, 0.22, 130.0, 0.7, ReferenceMix::Sine, {0.001, 0.05, 9.0}, 42.0);  // the kick
         m.Noise(0.54, 0.02, 0.7 * 0.3, {0.0005, 0.01, 0.0}, 0.6, 7u);
         return m.Finish(0.8);
     }},
};

// The bank may compute its oscillators any way it likes, but what comes out must be the
// plain rendering to far below anything audible (1e-6 of full scale is -120 dB).
TEST(ClipBank, EffectsMatchAPlainRenderingOfTheirInstruments) {
    for (const ReferenceCase& c : kReferenceCases) {
        const std::vector<float> expected = c.render();
        const auto clip = ClipBank::Synthesise(c.name);
        const std::vector<float>& actual = clip->data();
        // Sizes must agree before the loop indexes both by the same i.
        ASSERT_EQ(actual.size(), expected.size()) << ToString(c.name);
        double worst = 0.0;
        for (std::size_t i = 0; i < actual.size(); ++i)
            worst = std::max(worst, std::abs(static_cast<double>(actual[i]) - expected[i]));
        EXPECT_LT(worst, 1e-6) << ToString(c.name);
    }
}

// The sounds are made on several threads at once (when this test runs first in its
// process); each must still be exactly the clip a lone synthesis gives.
TEST(ClipBank, SoundsMadeTogetherAreTheClipsMadeAlone) {
    const std::vector<Sound> sounds = ClipBank::CreateSounds(ClipBank::CreateMixer());
    ASSERT_EQ(sounds.size(), static_cast<std::size_t>(kAudioNameCount));
    for (const Sound& s : sounds) {
        ASSERT_NE(s.clip, nullptr) << ToString(s.audioName);
        EXPECT_EQ(s.clip->name(), ToString(s.audioName));
        EXPECT_EQ(s.clip->data(), ClipBank::Synthesise(s.audioName)->data()) << ToString(s.audioName);
    }
}

class ClipBankManagerTest : public Testing::GameFixture {};

TEST_F(ClipBankManagerTest, TheAudioManagerGetsEverySoundAndTheMusicGroup) {
    AudioManager& manager = ClipBank::AddAudioManager(Engine::World::CreateGameObject("AudioManager"));
    for (int v = 0; v < kAudioNameCount; ++v)
        EXPECT_TRUE(manager.FindSound(static_cast<AudioName>(v)).source) << v;
    ASSERT_NE(manager.musicMixer, nullptr);
    EXPECT_EQ(manager.musicMixer->name(), "Music");
    // The level is read straight after this call with no frame stepped between, so the change has
    // to be immediate.
    manager.StopMusic();
    float db = 0.0f;
    ASSERT_TRUE(manager.musicMixer->audioMixer().GetFloat("Volume", db));
    EXPECT_EQ(db, AudioManager::kMusicOffDb);
}

}  // namespace
}  // namespace Torvane::Content
