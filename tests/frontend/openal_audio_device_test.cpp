/*
 * Plays synthesised sine tones through an OpenAL device whose output goes to a WAV file, then
 * measures that file. Capture opens a device, plays one clip, closes the device and hands the file
 * to ReadWav, whose mono samples Analyse reduces to length, loudness and frequency. The suite
 * shares one file, so a capture has to be read before the next starts. Two further tests check
 * buffer lifetime and refused settings.
 */
#include "frontend/openal_audio_device.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace Torvane::Frontend {
namespace {


struct Wav {
    int rate = 0;
    std::vector<float> mono;  // channels averaged
};

// Copies with memcpy because chunk fields need not be aligned for a 32-bit load. There is no
// bounds check here, so `at + 4` has to lie within the buffer.
std::uint32_t U32(const std::vector<char>& b, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
std::uint16_t U16(const std::vector<char>& b, std::size_t at) {
    std::uint16_t v = 0;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

// Walks the RIFF chunks after the 12-byte header and returns at the first `data` chunk. The `fmt `
// chunk has to come earlier, since it supplies the sample width and channel count that split the
// bytes into frames.
Wav ReadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error(path.string() + " is not a WAV file");
    int format = 0, channels = 0, bits = 0;
    Wav wav;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.data() + at, 4);
        std::size_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            format = U16(b, body);
            channels = U16(b, body + 2);
            wav.rate = static_cast<int>(U32(b, body + 4));
            bits = U16(b, body + 14);
            if (format == 0xFFFE) format = U16(b, body + 24);  // extensible: the sub-format's tag
        } else if (id == "data") {
            // A size of zero, or one reaching past the end, is replaced by what the file really
            // holds: 1044 bytes with the body at 44 give 1000 bytes of samples.
            if (size == 0 || body + size > b.size()) size = b.size() - body;  // header not rewritten
            const int bytes = bits / 8;
            const std::size_t frames = size / static_cast<std::size_t>(bytes * channels);
            for (std::size_t f = 0; f < frames; ++f) {
                double sum = 0.0;
                for (int c = 0; c < channels; ++c) {
                    const std::size_t p = body + (f * channels + c) * bytes;
                    if (format == 3 && bits == 32) {
                        float v;
                        std::memcpy(&v, b.data() + p, 4);
                        sum += v;
                    } else if (format == 1 && bits == 16) {
                        // The cast restores the sign, and 32768 scales the result to the float
                        // range: 0xC000 becomes -16384 and then -0.5.
                        sum += static_cast<std::int16_t>(U16(b, p)) / 32768.0;
                    } else {
                        throw std::runtime_error("unexpected WAV sample format " + std::to_string(format));
                    }
                }
                wav.mono.push_back(static_cast<float>(sum / channels));
            }
            return wav;
        }
        // Chunks are padded to an even length that the size field leaves out, so a 5-byte chunk
        // moves `at` on by 8 + 5 + 1.
        at = body + size + (size & 1);
    }
    throw std::runtime_error(path.string() + " has no data");
}

/// The audible part of a capture.
struct Heard {
    double seconds = 0.0;    // from the first to the last sample above the threshold
    double rms = 0.0;        // over that span
    double frequency = 0.0;  // from zero crossings over that span
};

// One pass finds the span between the first and last samples above the threshold, a second sums
// squares and sign changes inside it. Silence before and after the tone is thereby left out of the
// length and the RMS.
Heard Analyse(const Wav& wav) {
    constexpr float kThreshold = 0.02f;
    // Starting with `first` at the end and `last` at zero makes a silent capture meet `first >=
    // last` below, so it returns zeros and has no empty span to divide by.
    std::size_t first = wav.mono.size(), last = 0;
    for (std::size_t i = 0; i < wav.mono.size(); ++i) {
        if (std::abs(wav.mono[i]) > kThreshold) {
            first = std::min(first, i);
            last = i;
        }
    }
    Heard h;
    if (first >= last) return h;
    double sum = 0.0;
    int crossings = 0;
    for (std::size_t i = first; i <= last; ++i) {
        sum += static_cast<double>(wav.mono[i]) * wav.mono[i];
        if (i > first && (wav.mono[i] >= 0.0f) != (wav.mono[i - 1] >= 0.0f)) ++crossings;
    }
    const std::size_t n = last - first + 1;
    h.seconds = static_cast<double>(n) / wav.rate;
    h.rms = std::sqrt(sum / static_cast<double>(n));
    // A sine crosses zero twice per cycle: about 264 crossings in 0.3 s give 264 / 0.6 = 440 Hz.
    h.frequency = crossings / (2.0 * h.seconds);
    return h;
}

// Builds a mono clip at 22050 Hz. The sample count is truncated, so 0.25 s gives 5512 samples, not
// 5512.5.
std::shared_ptr<const Engine::AudioClip> Sine(double seconds, double frequency, float amplitude) {
    constexpr int kRate = 22050;
    std::vector<float> data(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = amplitude * static_cast<float>(std::sin(6.283185307179586 * frequency * i / kRate));
    return std::make_shared<const Engine::AudioClip>("sine", std::move(data), 1, kRate);
}


class OpenAlCapture : public Testing::EngineFixture {
protected:
    static void SetUpTestSuite() {
        // OpenAL Soft reads its configuration once per process: one capture file serves all.
        static const std::filesystem::path file = [] {
            std::string pattern = (std::filesystem::temp_directory_path() / "torvane-capture-XXXXXX").string();
            if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
            return std::filesystem::path(pattern) / "capture.wav";
        }();
        static const bool configured = OpenAlAudioDevice::Configure({"wave", file});
        waveFile = file;
        ready = configured;
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove_all(waveFile.parent_path(), ignored);
    }

    /// Plays `clip` on a fresh wave-backed device until it stops, closes the device and
    /// returns what was written.
    Wav Capture(std::shared_ptr<const Engine::AudioClip> clip, const std::function<void(Engine::AudioSource&)>& setup) {
        // Throws because a gtest ASSERT cannot be used in a function that returns a value; the
        // exception fails the calling test with its message.
        if (!ready) throw std::runtime_error("OpenAL Soft was not configured for capture");
        std::unique_ptr<OpenAlAudioDevice> opened = OpenAlAudioDevice::Open();
        if (!opened) throw std::runtime_error("OpenAL Soft's wave device did not open");
        Engine::AudioDevice::SetCurrent(std::move(opened));
        Engine::GameObject& object = Engine::World::CreateGameObject("Speaker");
        Engine::AudioSource& source = object.AddComponent<Engine::AudioSource>();
        // Nothing may sound before `setup` has set pitch, volume or group, so playback waits for
        // the explicit Play below.
        source.SetPlayOnAwake(false);
        source.SetClip(std::move(clip));
        setup(source);
        source.Play();
        // The wave backend mixes in real time, so the test has to wait for the sound.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (source.isPlaying() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Step();
        }
        // Lets the end of the tone reach the file. The extra silence does not count, because
        // Analyse trims it.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        Engine::World::DestroyImmediate(&object);
        Engine::AudioDevice::SetCurrent(nullptr);  // closes the device, which finishes the file
        return ReadWav(waveFile);
    }

    static inline std::filesystem::path waveFile;
    static inline bool ready = false;
};

TEST_F(OpenAlCapture, AToneIsHeardForItsLengthAtItsFrequency) {
    const Heard h = Analyse(Capture(Sine(0.3, 440.0, 0.5f), [](Engine::AudioSource&) {}));
    EXPECT_NEAR(h.seconds, 0.3, 0.02);
    EXPECT_NEAR(h.frequency, 440.0, 10.0);
    // A sine of amplitude 0.5 has an RMS near 0.35, so a floor of 0.1 proves sound was written
    // without fixing the device's overall gain.
    EXPECT_GT(h.rms, 0.1);
}

TEST_F(OpenAlCapture, PitchTwoPlaysAnOctaveUpInHalfTheTime) {
    const Heard h = Analyse(Capture(Sine(0.3, 440.0, 0.5f), [](Engine::AudioSource& s) { s.SetPitch(2.0f); }));
    EXPECT_NEAR(h.seconds, 0.15, 0.02);
    EXPECT_NEAR(h.frequency, 880.0, 20.0);
}

// Compares ratios to an unscaled capture, so the device's own gain cancels out.
TEST_F(OpenAlCapture, VolumeAndMixerGroupScaleWhatIsHeard) {
    auto clip = Sine(0.25, 440.0, 0.5f);
    const double full = Analyse(Capture(clip, [](Engine::AudioSource&) {})).rms;
    ASSERT_GT(full, 0.1);

    const double half = Analyse(Capture(clip, [](Engine::AudioSource& s) { s.SetVolume(0.5f); })).rms;
    EXPECT_NEAR(half / full, 0.5, 0.05);

    auto mixer = Engine::AudioMixer::Create("Mixer");
    auto music = mixer->AddGroup("Music");
    mixer->ExposeVolume("Volume", music);
    // A level of -6.0206 dB is a gain of 10^(-6.0206 / 20), or 0.5.
    ASSERT_TRUE(mixer->SetFloat("Volume", -6.0206f));
    const double grouped =
        Analyse(Capture(clip, [&](Engine::AudioSource& s) { s.SetOutputAudioMixerGroup(music); })).rms;
    EXPECT_NEAR(grouped / full, 0.5, 0.05);

    // At -80 dB the 0.5 peak shrinks to about 0.00005, far below the 0.02 threshold, so Analyse
    // returns its zero defaults and the exact comparison holds.
    ASSERT_TRUE(mixer->SetFloat("Volume", -80.0f));
    const Heard muted = Analyse(Capture(clip, [&](Engine::AudioSource& s) { s.SetOutputAudioMixerGroup(music); }));
    EXPECT_EQ(muted.seconds, 0.0);
}

TEST_F(OpenAlCapture, BuffersGoWhenNoOneHoldsTheClip) {
    ASSERT_TRUE(ready);
    std::unique_ptr<OpenAlAudioDevice> opened = OpenAlAudioDevice::Open();
    ASSERT_NE(opened, nullptr);
    OpenAlAudioDevice* device = opened.get();
    Engine::AudioDevice::SetCurrent(std::move(opened));
    Engine::GameObject& object = Engine::World::CreateGameObject("Speaker");
    auto& source = object.AddComponent<Engine::AudioSource>();
    source.SetPlayOnAwake(false);
    // The clip is passed as a temporary, so the test keeps no reference that would hold its buffer
    // alive after the object goes.
    source.SetClip(Sine(0.05, 440.0, 0.5f));
    source.Play();
    Step();
    EXPECT_EQ(device->bufferCount(), 1u);
    Engine::World::DestroyImmediate(&object);
    Step();
    EXPECT_EQ(device->bufferCount(), 0u);
}

// A `#` starts a comment in OpenAL Soft's configuration format and a line break starts a new
// entry, so paths holding them are refused. Earlier tests may already have started OpenAL in this
// process, yet these messages are still expected, so the values have to be checked first.
TEST_F(OpenAlCapture, SettingsThatCannotBeTakenAreRefused) {
    Engine::LogCapture log;
    EXPECT_FALSE(OpenAlAudioDevice::Configure({"wave", "/tmp/a#b.wav"}));
    EXPECT_TRUE(log.HasError("wave file \"/tmp/a#b.wav\" cannot be written"));
    EXPECT_FALSE(OpenAlAudioDevice::Configure({"wave", "/tmp/x.wav\n[general]\ndrivers = alsa"}));
    EXPECT_FALSE(OpenAlAudioDevice::Configure({"wave", ""}));
    EXPECT_TRUE(log.HasError("the wave driver needs a wave file"));
    EXPECT_FALSE(OpenAlAudioDevice::Configure({"null\ndrivers=alsa", ""}));
    EXPECT_TRUE(log.HasError("is not a list of driver names"));
    // Once OpenAL has started it keeps its settings.
    OpenAlAudioDevice::Open().reset();
    log.Clear();
    EXPECT_FALSE(OpenAlAudioDevice::Configure({"null", ""}));
    EXPECT_TRUE(log.HasError("already in use in this process"));
}

}  // namespace
}  // namespace Torvane::Frontend
