/*
 * Synthesises the swing, blow and death sounds of each unit family from a small table of voices.
 * The public methods pass a column number to Cached, which on the first request has Make render
 * that voice and afterwards hands out the same shared clip. Names, voices and cache slots are all
 * indexed by the Family value, so their order must follow the enum.
 */
#include "content/looks/unit_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/looks/clip_bank.h"
#include "engine/audio/audio_clip.h"

namespace Torvane::Content {

namespace {

constexpr double kRate = ClipBank::kFrequency;
constexpr double kTwoPi = 6.283185307179586;
// Must equal the number of Family values; a new family also needs a name in FamilyName and a row
// in kVoices.
constexpr int kFamilies = 5;

struct Voice {
    double tone;       // Hz of the body of the sound
    double noise;      // 0..1 share of hiss
    double length;     // seconds
    double decay;      // exponential fall per second
    double glide;      // relative change of the tone over the sound
};

// A fixed linear congruential sequence: the same clip every time, and no game randomness.
struct Hiss {
    std::uint32_t state;
    double Next() {
        // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. The upper 24 bits
        // are then mapped to the range from -1 up to just below 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

std::shared_ptr<const Engine::AudioClip> Make(const std::string& name, const Voice& v, std::uint32_t seed) {
    // The fraction is cut off: 0.25 s at 22050 Hz is 5512.5, giving 5512 samples.
    const auto count = static_cast<std::size_t>(v.length * kRate);
    std::vector<float> data(count);
    Hiss hiss{seed};
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = v.tone * (1.0 + v.glide * t / v.length);
        // Phase is summed in cycles, sample by sample, because the tone glides; the steel swing
        // climbs from 420 towards 672 Hz without a jump in the wave.
        phase += f / kRate;
        // A 4 ms rise and a 20 ms fall bring both ends to silence or close to it, which avoids
        // clicks.
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (v.length - t) / 0.02);
        const double env = attack * std::max(0.0, release) * std::exp(-v.decay * t);
        const double body = std::sin(kTwoPi * phase) + 0.3 * std::sin(kTwoPi * 2.01 * phase);
        // The body peaks below 1.3 and the hiss within 1, so the mix stays under 0.585 and cannot
        // clip.
        data[i] = static_cast<float>(0.45 * env * ((1.0 - v.noise) * body + v.noise * hiss.Next()));
    }
    return std::make_shared<const Engine::AudioClip>(name, std::move(data), 1, ClipBank::kFrequency);
}

const char* FamilyName(UnitSounds::Family family) {
    static constexpr std::array<const char*, kFamilies> names{"Steel", "Bone", "Wings", "Magic", "Siege"};
    return names.at(static_cast<std::size_t>(family));
}

// Per family: swing, blow, death.
constexpr std::array<std::array<Voice, 3>, kFamilies> kVoices{{
    {{{420, 0.8, 0.16, 14, 0.6}, {1250, 0.35, 0.22, 18, -0.1}, {180, 0.3, 0.7, 4, -0.5}}},   // steel
    {{{520, 0.85, 0.14, 16, 0.5}, {900, 0.6, 0.12, 30, -0.3}, {260, 0.5, 0.6, 5, -0.6}}},    // bone
    {{{160, 0.9, 0.2, 10, 0.3}, {700, 0.4, 0.15, 22, -0.2}, {620, 0.25, 0.6, 5, -0.5}}},     // wings
    {{{660, 0.2, 0.25, 8, 0.8}, {990, 0.15, 0.3, 9, -0.4}, {330, 0.2, 0.8, 3, -0.7}}},       // magic
    {{{120, 0.6, 0.25, 9, 0.2}, {220, 0.5, 0.3, 10, -0.3}, {90, 0.7, 0.9, 3, -0.4}}},        // siege
}};

std::shared_ptr<const Engine::AudioClip> Cached(UnitSounds::Family family, int which) {
    static std::array<std::array<std::shared_ptr<const Engine::AudioClip>, 3>, kFamilies> cache;
    // The checked at() throws std::out_of_range for a bad family before the unchecked indexing
    // below.
    auto& slot = cache.at(static_cast<std::size_t>(family)).at(static_cast<std::size_t>(which));
    if (!slot) {
        static constexpr std::array<const char*, 3> parts{"Swing", "Blow", "Death"};
        // The seed offset differs for every slot: Magic's blow gets 3 * 3 + 1 = 10.
        slot = Make(fmt::format("Unit{}{}", FamilyName(family), parts[static_cast<std::size_t>(which)]),
                    kVoices[static_cast<std::size_t>(family)][static_cast<std::size_t>(which)],
                    0x9e3779b9u + static_cast<std::uint32_t>(static_cast<int>(family) * 3 + which));
    }
    return slot;
}

}  // namespace

std::shared_ptr<const Engine::AudioClip> UnitSounds::Swing(Family family) { return Cached(family, 0); }
std::shared_ptr<const Engine::AudioClip> UnitSounds::Blow(Family family) { return Cached(family, 1); }
std::shared_ptr<const Engine::AudioClip> UnitSounds::Death(Family family) { return Cached(family, 2); }

}  // namespace Torvane::Content
