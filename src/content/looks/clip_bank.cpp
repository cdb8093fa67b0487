#include "content/looks/clip_bank.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "audio/audio_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"

namespace Torvane::Content {

namespace {

constexpr double kRate = ClipBank::kFrequency;
constexpr double kTwoPi = 6.283185307179586;

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Sine and cosine of a phase in turns: a 256-step table and a short series for the
// remainder. The series stops at terms below 1e-17, so this agrees with std::sin to about
// 1e-15, far under the 6e-8 step of the float samples the clips keep.
class SineTable {
public:
    SineTable() {
        for (std::size_t i = 0; i < kSize; ++i) {
            sin_[i] = std::sin(kTwoPi * static_cast<double>(i) / kSize);
            cos_[i] = std::cos(kTwoPi * static_cast<double>(i) / kSize);
        }
    }

    /// `turns` must not be negative (every phase here counts up from zero).
    void SinCos(double turns, double& s, double& c) const {
        const double x = turns * kSize;
        const auto whole = static_cast<std::int64_t>(x);
        const double e = (x - static_cast<double>(whole)) * (kTwoPi / kSize);  // 0 <= e < 0.025 rad
        const auto i = static_cast<std::size_t>(whole) & (kSize - 1);
        const double e2 = e * e;
        const double se = e * (1.0 - e2 * (1.0 / 6) * (1.0 - e2 * (1.0 / 20) * (1.0 - e2 * (1.0 / 42))));
        const double ce = 1.0 - e2 * 0.5 * (1.0 - e2 * (1.0 / 12) * (1.0 - e2 * (1.0 / 30) * (1.0 - e2 * (1.0 / 56))));
        s = sin_[i] * ce + cos_[i] * se;
        c = cos_[i] * ce - sin_[i] * se;
    }

    double Sin(double turns) const {
        double s = 0.0;
        double c = 0.0;
        SinCos(turns, s, c);
        return s;
    }

private:
    static constexpr std::size_t kSize = 256;  // a power of two: the index wraps by a mask
    std::array<double, kSize> sin_{};
    std::array<double, kSize> cos_{};
};

const SineTable& Sines() {
    static const SineTable table;
    return table;
}

// Per-sample curves (decays, glides, phasors) advance by one multiply a sample and are set
// back onto their exact value at the start of every block, so rounding cannot build up
// over a long note.
constexpr std::size_t kBlock = 256;

/// exp(rate * n): the exact value at a block's start and the factor of one sample.
class Exponential {
public:
    explicit Exponential(double ratePerSample) : rate_(ratePerSample), step_(std::exp(ratePerSample)) {}

    double At(std::size_t n) const { return rate_ == 0.0 ? 1.0 : std::exp(rate_ * static_cast<double>(n)); }
    double step() const { return step_; }

private:
    double rate_;
    double step_;
};

/// The sine and cosine of a phase that moves by a fixed step each sample: a unit phasor
/// turned by the step's angle, set onto the exact phase at each block's start.
class Phasor {
public:
    explicit Phasor(double turnsPerSample) { Sines().SinCos(turnsPerSample, stepSin_, stepCos_); }

    double sin() const { return sin_; }
    double cos() const { return cos_; }
    void Set(double turns) { Sines().SinCos(turns, sin_, cos_); }
    void Turn() {
        const double s = sin_ * stepCos_ + cos_ * stepSin_;
        cos_ = cos_ * stepCos_ - sin_ * stepSin_;
        sin_ = s;
    }

private:
    double stepSin_ = 0.0;
    double stepCos_ = 1.0;
    double sin_ = 0.0;
    double cos_ = 1.0;
};

// 2^x for the few hundredths of an octave a vibrato swings: a series is exact enough there.
double SmallExp2(double x) {
    const double z = x * 0.6931471805599453;
    return 1.0 +
           z * (1.0 + z * (1.0 / 2) *
                          (1.0 + z * (1.0 / 3) *
                                     (1.0 + z * (1.0 / 4) *
                                                (1.0 + z * (1.0 / 5) * (1.0 + z * (1.0 / 6) * (1.0 + z * (1.0 / 7)))))));
}

enum class Wave { Sine, Triangle, Square, Saw };

/// Attack and release are linear ramps; `decay` is an exponential fall per second.
struct Envelope {
    double attack = 0.005;
    double release = 0.03;
    double decay = 0.0;
};

/// The ramps of `env` at `t` seconds into a span of `duration` (the decay is applied apart).
double RampAt(const Envelope& env, double t, double duration) {
    double a = 1.0;
    if (env.attack > 0.0 && t < env.attack) a = t / env.attack;
    const double left = duration - t;
    if (env.release > 0.0 && left < env.release) a *= std::max(0.0, left / env.release);
    return a;
}

bool PastTheRamps(const Envelope& env, double t, double duration) {
    return !(env.attack > 0.0 && t < env.attack) && !(env.release > 0.0 && duration - t < env.release);
}

constexpr std::array<double, 13> kInverse = {0.0,       1.0,       1.0 / 2,  1.0 / 3,  1.0 / 4,  1.0 / 5, 1.0 / 6,
                                             1.0 / 7,   1.0 / 8,   1.0 / 9,  1.0 / 10, 1.0 / 11, 1.0 / 12};

int HarmonicsBelowNyquist(double frequency) {
    return std::clamp(static_cast<int>(kRate / 2.0 / std::max(frequency, 1.0)), 1, 12);
}

/// One sample of `W` at `phase` (turns), given sin and cos of 2π·phase (unused by the
/// triangle) and the number of harmonics the square and saw carry. Band-limited: harmonics
/// stop below the Nyquist frequency, so high notes do not alias. They come from the
/// fundamental by the angle-sum recurrence sin((k+d)x) = 2 cos(dx) sin(kx) - sin((k-d)x).
template <Wave W>
double WaveAt(double phase, double s1, double c1, int harmonics) {
    if constexpr (W == Wave::Sine) {
        return s1;
    } else if constexpr (W == Wave::Triangle) {
        const double p = phase - static_cast<double>(static_cast<std::int64_t>(phase));  // phase >= 0
        return 4.0 * std::abs(p - 0.5) - 1.0;
    } else if constexpr (W == Wave::Square) {
        const double twoCos2 = 2.0 * (2.0 * c1 * c1 - 1.0);
        double previous = -s1;  // sin(-x)
        double current = s1;
        double s = 0.0;
        for (int k = 1; k <= harmonics; k += 2) {
            s += current * kInverse[static_cast<std::size_t>(k)];
            const double next = twoCos2 * current - previous;
            previous = current;
            current = next;
        }
        return s * 4.0 / 3.141592653589793;
    } else {
        const double twoCos = 2.0 * c1;
        double previous = 0.0;
        double current = s1;
        double s = 0.0;
        for (int k = 1; k <= harmonics; ++k) {
            s += current * kInverse[static_cast<std::size_t>(k)];
            const double next = twoCos * current - previous;
            previous = current;
            current = next;
        }
        return s * 2.0 / 3.141592653589793;
    }
}

/// A mono mix being written; everything added fades in and out inside its own span, so a
/// clip starts and ends at rest.
class Mix {
public:
    explicit Mix(double seconds) : samples_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0) {}

    double seconds() const { return static_cast<double>(samples_.size()) / kRate; }

    /// A tone gliding from `frequency` to `endFrequency` (0: no glide), with optional vibrato
    /// (depth in semitones at 5.5 Hz).
    void Tone(double start, double duration, double frequency, double amplitude, Wave wave, Envelope env = {},
              double endFrequency = 0.0, double vibrato = 0.0) {
        switch (wave) {
            case Wave::Sine:
                return ToneOf<Wave::Sine>(start, duration, frequency, amplitude, env, endFrequency, vibrato);
            case Wave::Triangle:
                return ToneOf<Wave::Triangle>(start, duration, frequency, amplitude, env, endFrequency, vibrato);
            case Wave::Square:
                return ToneOf<Wave::Square>(start, duration, frequency, amplitude, env, endFrequency, vibrato);
            case Wave::Saw:
                return ToneOf<Wave::Saw>(start, duration, frequency, amplitude, env, endFrequency, vibrato);
        }
    }

    /// A struck bar: inharmonic partials that die away at their own rates.
    void Bell(double start, double duration, double frequency, double amplitude) {
        static constexpr std::array<std::array<double, 3>, 4> kPartials = {{
            {1.0, 1.0, 3.0}, {2.0, 0.5, 5.0}, {2.76, 0.35, 7.0}, {5.4, 0.2, 11.0}}};  // ratio, level, decay
        struct Partial {
            double turnsPerSample = 0.0;
            double level = 0.0;
            Exponential fall{0.0};
            Phasor phasor{0.0};
            double falling = 1.0;
        };
        std::array<Partial, kPartials.size()> partials{};
        std::size_t heard = 0;
        for (const auto& p : kPartials)
            if (frequency * p[0] < kRate / 2.0)
                partials[heard++] = {frequency * p[0] / kRate, p[1], Exponential(-p[2] / kRate),
                                     Phasor(frequency * p[0] / kRate), 1.0};
        const Envelope env{0.002, std::min(0.05, duration / 4.0), 0.0};
        ForBlocks(start, duration, [&](double* out, std::size_t n0, std::size_t n1) {
            // A local copy, which stores to the mix cannot alias.
            std::array<Partial, kPartials.size()> ringing = partials;
            for (std::size_t k = 0; k < heard; ++k) {
                ringing[k].phasor.Set(ringing[k].turnsPerSample * static_cast<double>(n0));
                ringing[k].falling = ringing[k].fall.At(n0);
            }
            for (std::size_t n = n0; n < n1; ++n, ++out) {
                double s = 0.0;
                for (std::size_t k = 0; k < heard; ++k) {
                    Partial& p = ringing[k];
                    s += p.level * p.falling * p.phasor.sin();
                    p.falling *= p.fall.step();
                    p.phasor.Turn();
                }
                *out += amplitude * RampAt(env, static_cast<double>(n) / kRate, duration) * s;
            }
        });
    }

    /// Noise through a one-pole filter: `smoothing` near 1 is bright, near 0 dull; it moves
    /// to `endSmoothing` over the span (negative: stays). `highpass` keeps only the hiss.
    void Noise(double start, double duration, double amplitude, Envelope env, double smoothing, std::uint32_t seed,
               double endSmoothing = -1.0, bool highpass = false) {
        std::uint32_t state = seed * 2654435761u + 1u;
        double low = 0.0;
        const Exponential fall(-env.decay / kRate);
        ForBlocks(start, duration, [&](double* out, std::size_t n0, std::size_t n1) {
            double falling = fall.At(n0);
            for (std::size_t n = n0; n < n1; ++n, ++out) {
                const double t = static_cast<double>(n) / kRate;
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
                const double a = endSmoothing >= 0.0 ? smoothing + (endSmoothing - smoothing) * t / duration : smoothing;
                low += a * (white - low);
                *out += amplitude * (RampAt(env, t, duration) * falling) * (highpass ? white - low : low);
                falling *= fall.step();
            }
        });
    }

    void Kick(double start, double amplitude) {
        Tone(start, 0.22, 130.0, amplitude, Wave::Sine, {0.001, 0.05, 9.0}, 42.0);
        Noise(start, 0.02, amplitude * 0.3, {0.0005, 0.01, 0.0}, 0.6, 7u);
    }
    void Snare(double start, double amplitude, std::uint32_t seed) {
        Noise(start, 0.16, amplitude, {0.001, 0.06, 14.0}, 0.7, seed);
        Tone(start, 0.08, 190.0, amplitude * 0.5, Wave::Sine, {0.001, 0.03, 20.0}, 160.0);
    }
    void HiHat(double start, double amplitude, std::uint32_t seed) {
        Noise(start, 0.045, amplitude, {0.0005, 0.02, 40.0}, 0.9, seed, -1.0, true);
    }
    void Tom(double start, double amplitude, double frequency) {
        Tone(start, 0.32, frequency, amplitude, Wave::Sine, {0.002, 0.08, 7.0}, frequency * 0.7);
    }

    /// Scaled so the loudest sample is `peak`.
    std::vector<float> Finish(double peak) const {
        double loudest = 0.0;
        for (double s : samples_) loudest = std::max(loudest, std::abs(s));
        const double scale = loudest > 0.0 ? peak / loudest : 0.0;
        std::vector<float> out(samples_.size());
        std::transform(samples_.begin(), samples_.end(), out.begin(),
                       [&](double s) { return static_cast<float>(s * scale); });
        return out;
    }

private:
    template <Wave W>
    void ToneOf(double start, double duration, double frequency, double amplitude, Envelope env, double endFrequency,
                double vibrato) {
        // The glide is exponential in time: a fixed frequency ratio per sample.
        const Exponential glide(endFrequency > 0.0 ? std::log(endFrequency / frequency) / (duration * kRate) : 0.0);
        const Exponential fall(-env.decay / kRate);
        constexpr double kVibratoHz = 5.5;
        const Phasor wobble(kVibratoHz / kRate);
        // Most notes hold their pitch: their phasor turns by a fixed angle, with no sine per sample.
        const bool steady = endFrequency <= 0.0 && vibrato <= 0.0;
        Phasor phasor(frequency / kRate);
        int harmonics = HarmonicsBelowNyquist(frequency);
        double phase = 0.0;
        const double step = frequency / kRate;
        ForBlocks(start, duration, [&](double* out, std::size_t n0, std::size_t n1) {
            // Locals, not the captured state: stores to the mix could alias it otherwise.
            double falling = fall.At(n0);
            double at = phase;
            Phasor turning = phasor;
            int bands = harmonics;
            if constexpr (W != Wave::Triangle) turning.Set(at);
            if (steady) {
                // A held note: only the ramps and the decay move its level, and in the body of
                // the note (past both ramps) only the decay.
                const bool body = PastTheRamps(env, static_cast<double>(n0) / kRate, duration) &&
                                  PastTheRamps(env, static_cast<double>(n1 - 1) / kRate, duration);
                for (std::size_t n = n0; n < n1; ++n, ++out) {
                    const double level = body ? falling : RampAt(env, static_cast<double>(n) / kRate, duration) * falling;
                    *out += amplitude * level * WaveAt<W>(at, turning.sin(), turning.cos(), bands);
                    falling *= fall.step();
                    if constexpr (W != Wave::Triangle) turning.Turn();
                    at += step;
                    if (at > 1024.0) at -= 1024.0;
                }
            } else {
                double bend = glide.At(n0);
                Phasor swing = wobble;
                if (vibrato > 0.0) swing.Set(kVibratoHz * static_cast<double>(n0) / kRate);
                for (std::size_t n = n0; n < n1; ++n, ++out) {
                    const double t = static_cast<double>(n) / kRate;
                    double f = frequency * bend;
                    bend *= glide.step();
                    if (vibrato > 0.0) {
                        f *= SmallExp2(vibrato * swing.sin() / 12.0);
                        swing.Turn();
                    }
                    bands = HarmonicsBelowNyquist(f);
                    if constexpr (W != Wave::Triangle)
                        if (n != n0) turning.Set(at);
                    *out += amplitude * (RampAt(env, t, duration) * falling) *
                            WaveAt<W>(at, turning.sin(), turning.cos(), bands);
                    falling *= fall.step();
                    at += f / kRate;
                    if (at > 1024.0) at -= 1024.0;
                }
            }
            phase = at;
            phasor = turning;
            harmonics = bands;
        });
    }

    /// Calls `f(out, n0, n1)` for the span's samples n0..n1-1 (counted from the span's start,
    /// in blocks of kBlock) that fall inside the mix; `out` points at sample n0's slot.
    template <typename F>
    void ForBlocks(double start, double duration, F&& f) {
        const auto first = static_cast<std::size_t>(std::lround(std::max(0.0, start) * kRate));
        const auto wanted = static_cast<std::size_t>(std::lround(duration * kRate));
        const std::size_t count = first < samples_.size() ? std::min(wanted, samples_.size() - first) : 0;
        for (std::size_t n0 = 0; n0 < count; n0 += kBlock)
            f(samples_.data() + first + n0, n0, std::min(count, n0 + kBlock));
    }

    std::vector<double> samples_;
};


/// One note of a line: a MIDI note number (negative: a rest) and its length in beats.
struct Note {
    double pitch;
    double beats;
};

struct Theme {
    double bpm;
    int beatsPerBar;
    int bars;
    Wave lead;
    double leadVibrato;
    std::vector<Note> melody;
    std::vector<Note> bass;
    Wave bassWave;
    std::vector<std::array<double, 3>> chords;  // one per bar; empty: no pad
    int drums;                                  // 0 none, 1 rock, 2 gallop, 3 war drums
};

constexpr double kRest = -1.0;

// Lines add up to exactly bars * beatsPerBar beats, and each ends on a note that leads back
// to the first, so the clip loops as music.
Theme ThemeFor(AudioName name) {
    switch (name) {
        case AudioName::MenuTheme1:  // C major, unhurried
            return {88, 4, 4, Wave::Triangle, 0.0,
                    {{64, 1}, {67, 1}, {72, 1.5}, {71, 0.5}, {69, 1}, {67, 1}, {64, 2},
                     {65, 1}, {69, 1}, {67, 1}, {64, 1}, {62, 1}, {64, 0.5}, {62, 0.5}, {59, 2}},
                    {{48, 4}, {45, 4}, {41, 4}, {43, 4}},
                    Wave::Sine,
                    {{{60, 64, 67}}, {{57, 60, 64}}, {{53, 57, 60}}, {{55, 59, 62}}},
                    0};
        case AudioName::MenuTheme2:  // G major, a lilting walk
            return {100, 4, 4, Wave::Square, 0.0,
                    {{74, 0.5}, {71, 0.5}, {67, 1}, {69, 1}, {71, 1}, {72, 1}, {71, 1}, {69, 2},
                     {71, 0.5}, {69, 0.5}, {67, 1}, {64, 1}, {66, 1}, {67, 2}, {kRest, 1}, {62, 1}},
                    {{43, 2}, {50, 2}, {48, 2}, {52, 2}, {52, 2}, {48, 2}, {50, 2}, {45, 2}},
                    Wave::Triangle,
                    {{{55, 59, 62}}, {{52, 55, 60}}, {{52, 55, 59}}, {{50, 54, 57}}},
                    0};
        case AudioName::MenuTheme3:  // A minor waltz
            return {76, 3, 6, Wave::Sine, 0.25,
                    {{69, 2}, {72, 1}, {76, 2}, {74, 1}, {72, 1}, {71, 1}, {69, 1},
                     {67, 2}, {64, 1}, {65, 2}, {69, 1}, {68, 3}},
                    {{45, 3}, {45, 3}, {41, 3}, {48, 3}, {50, 3}, {40, 3}},
                    Wave::Sine,
                    {{{57, 60, 64}}, {{57, 60, 64}}, {{53, 57, 60}}, {{55, 60, 64}}, {{50, 53, 57}}, {{52, 56, 59}}},
                    0};
        case AudioName::BattleTheme1:  // D minor, driving
            return {132, 4, 4, Wave::Square, 0.0,
                    {{74, 0.5}, {74, 0.5}, {69, 1}, {74, 0.5}, {76, 0.5}, {77, 1}, {76, 0.5}, {74, 0.5}, {72, 1},
                     {69, 2}, {70, 1}, {69, 0.5}, {67, 0.5}, {65, 1}, {67, 1}, {69, 2}, {kRest, 1}, {69, 0.5},
                     {73, 0.5}},
                    {{38, 0.5}, {38, 0.5}, {38, 0.5}, {38, 0.5}, {38, 0.5}, {38, 0.5}, {38, 0.5}, {38, 0.5},
                     {36, 0.5}, {36, 0.5}, {36, 0.5}, {36, 0.5}, {36, 0.5}, {36, 0.5}, {36, 0.5}, {36, 0.5},
                     {34, 0.5}, {34, 0.5}, {34, 0.5}, {34, 0.5}, {34, 0.5}, {34, 0.5}, {34, 0.5}, {34, 0.5},
                     {33, 0.5}, {33, 0.5}, {33, 0.5}, {33, 0.5}, {33, 0.5}, {33, 0.5}, {33, 0.5}, {33, 0.5}},
                    Wave::Saw,
                    {},
                    1};
        case AudioName::BattleTheme2:  // E minor, galloping
            return {144, 4, 4, Wave::Saw, 0.0,
                    {{76, 1}, {71, 0.5}, {76, 0.5}, {79, 1}, {78, 1}, {76, 0.5}, {74, 0.5}, {71, 1}, {74, 2},
                     {72, 1}, {71, 0.5}, {69, 0.5}, {67, 1}, {69, 1}, {71, 3}, {kRest, 1}},
                    {{40, 0.5}, {40, 0.25}, {40, 0.25}, {40, 0.5}, {40, 0.25}, {40, 0.25}, {40, 0.5}, {40, 0.25},
                     {40, 0.25}, {40, 0.5}, {40, 0.25}, {40, 0.25}, {38, 0.5}, {38, 0.25}, {38, 0.25}, {38, 0.5},
                     {38, 0.25}, {38, 0.25}, {38, 0.5}, {38, 0.25}, {38, 0.25}, {38, 0.5}, {38, 0.25}, {38, 0.25},
                     {36, 0.5}, {36, 0.25}, {36, 0.25}, {36, 0.5}, {36, 0.25}, {36, 0.25}, {36, 0.5}, {36, 0.25},
                     {36, 0.25}, {36, 0.5}, {36, 0.25}, {36, 0.25}, {35, 0.5}, {35, 0.25}, {35, 0.25}, {35, 0.5},
                     {35, 0.25}, {35, 0.25}, {35, 0.5}, {35, 0.25}, {35, 0.25}, {35, 0.5}, {35, 0.25}, {35, 0.25}},
                    Wave::Square,
                    {},
                    2};
        case AudioName::BattleTheme3:  // G minor, war drums and horns
            return {120, 4, 4, Wave::Saw, 0.15,
                    {{67, 1.5}, {70, 0.5}, {74, 1}, {72, 1}, {70, 1}, {69, 1}, {67, 2},
                     {75, 1.5}, {74, 0.5}, {72, 1}, {70, 1}, {69, 2}, {66, 2}},
                    {{43, 1}, {43, 1}, {43, 1}, {43, 1}, {43, 1}, {43, 1}, {43, 1}, {43, 1},
                     {39, 1}, {39, 1}, {39, 1}, {39, 1}, {38, 1}, {38, 1}, {38, 1}, {38, 1}},
                    Wave::Triangle,
                    {{{55, 58, 62}}, {{55, 58, 62}}, {{51, 55, 58}}, {{50, 54, 57}}},
                    3};
        default:
            break;
    }
    throw std::invalid_argument("ClipBank: " + ToString(name) + " is not a theme");
}

void Line(Mix& mix, const std::vector<Note>& notes, double beat, double amplitude, Wave wave, double vibrato,
          Envelope env) {
    double at = 0.0;
    for (const Note& n : notes) {
        // A little short of the full value, so repeated notes are heard as two.
        if (n.pitch >= 0.0)
            mix.Tone(at * beat, n.beats * beat * 0.95, Midi(n.pitch), amplitude, wave, env, 0.0, vibrato);
        at += n.beats;
    }
}

void Drums(Mix& mix, int style, int bars, int beatsPerBar, double beat) {
    std::uint32_t seed = 11;
    for (int bar = 0; bar < bars; ++bar) {
        const double t0 = bar * beatsPerBar * beat;
        for (int b = 0; b < beatsPerBar; ++b) {
            const double t = t0 + b * beat;
            switch (style) {
                case 1:
                    if (b % 2 == 0) mix.Kick(t, 0.9);
                    else mix.Snare(t, 0.45, ++seed);
                    mix.HiHat(t, 0.15, ++seed);
                    mix.HiHat(t + beat / 2, 0.1, ++seed);
                    break;
                case 2:
                    mix.Kick(t, 0.8);
                    if (b % 2 == 1) mix.Snare(t, 0.4, ++seed);
                    mix.HiHat(t + beat / 2, 0.12, ++seed);
                    break;
                case 3:
                    if (b == 0 || b == 2) mix.Tom(t, 0.8, 95.0);
                    if (b == 1) mix.Tom(t + beat / 2, 0.6, 95.0);
                    if (b == 3) mix.Tom(t, 0.6, 150.0);
                    break;
                default:
                    break;
            }
        }
    }
}

std::vector<float> SynthesiseTheme(AudioName name) {
    const Theme theme = ThemeFor(name);
    const double beats = theme.bars * theme.beatsPerBar;
    for (const auto* line : {&theme.melody, &theme.bass}) {
        double total = 0.0;
        for (const Note& n : *line) total += n.beats;
        if (std::abs(total - beats) > 1e-9)
            throw std::logic_error("ClipBank: a line of " + ToString(name) + " does not fill its bars");
    }
    const double beat = 60.0 / theme.bpm;
    const double barSeconds = beat * theme.beatsPerBar;
    Mix mix(barSeconds * theme.bars);
    const bool battle = theme.drums != 0;
    Line(mix, theme.melody, beat, 0.5, theme.lead, theme.leadVibrato,
         battle ? Envelope{0.004, 0.04, 1.5} : Envelope{0.02, 0.08, 0.6});
    Line(mix, theme.bass, beat, battle ? 0.35 : 0.4, theme.bassWave, 0.0,
         battle ? Envelope{0.003, 0.03, 3.0} : Envelope{0.02, 0.1, 0.3});
    for (std::size_t bar = 0; bar < theme.chords.size(); ++bar)
        for (double note : theme.chords[bar])
            mix.Tone(static_cast<double>(bar) * barSeconds, barSeconds, Midi(note), 0.08, Wave::Sine,
                     {0.25, 0.3, 0.0});
    Drums(mix, theme.drums, theme.bars, theme.beatsPerBar, beat);
    return mix.Finish(0.7);
}


std::vector<float> SynthesiseEffect(AudioName name) {
    switch (name) {
        case AudioName::BuildingUpgrade: {  // bright rising arpeggio
            Mix m(0.55);
            const double notes[] = {72, 76, 79, 84};
            for (int i = 0; i < 4; ++i)
                m.Tone(i * 0.09, i == 3 ? 0.28 : 0.1, Midi(notes[i]), 0.5, Wave::Square, {0.003, 0.04, 4.0});
            return m.Finish(0.8);
        }
        case AudioName::TakeBuilding: {  // quick upward pick-up blip
            Mix m(0.16);
            m.Tone(0.0, 0.07, Midi(67), 0.5, Wave::Triangle, {0.002, 0.02, 0.0});
            m.Tone(0.07, 0.09, Midi(74), 0.5, Wave::Triangle, {0.002, 0.04, 0.0});
            return m.Finish(0.8);
        }
        case AudioName::GoldForKill: {  // coin: two high chimes
            Mix m(0.35);
            m.Bell(0.0, 0.08, Midi(83), 0.6);
            m.Bell(0.07, 0.28, Midi(88), 0.6);
            return m.Finish(0.8);
        }
        case AudioName::Click: {  // a dry tick
            Mix m(0.04);
            m.Noise(0.0, 0.02, 0.6, {0.0005, 0.01, 60.0}, 0.8, 3u);
            m.Tone(0.0, 0.035, 1800.0, 0.4, Wave::Sine, {0.0005, 0.02, 70.0});
            return m.Finish(0.8);
        }
        case AudioName::BookStartResearching: {  // page rustle, then a low question
            Mix m(0.7);
            m.Noise(0.0, 0.3, 0.5, {0.05, 0.1, 0.0}, 0.15, 5u, 0.5);
            m.Tone(0.3, 0.38, Midi(57), 0.5, Wave::Triangle, {0.01, 0.15, 2.0}, Midi(62));
            return m.Finish(0.8);
        }
        case AudioName::BookResearched: {  // warm major chord of bells
            Mix m(0.95);
            m.Bell(0.0, 0.95, Midi(67), 0.5);
            m.Bell(0.05, 0.9, Midi(71), 0.4);
            m.Bell(0.1, 0.85, Midi(74), 0.4);
            return m.Finish(0.8);
        }
        case AudioName::BattleBegins: {  // horn fanfare
            Mix m(1.5);
            const double notes[] = {55, 60, 64};
            for (int i = 0; i < 3; ++i) m.Tone(i * 0.18, 0.16, Midi(notes[i]), 0.5, Wave::Saw, {0.02, 0.04, 0.0});
            m.Tone(0.54, 0.9, Midi(67), 0.55, Wave::Saw, {0.03, 0.3, 0.8}, 0.0, 0.2);
            m.Tone(0.54, 0.9, Midi(55), 0.3, Wave::Saw, {0.03, 0.3, 0.8});
            m.Kick(0.54, 0.7);
            return m.Finish(0.8);
        }
        case AudioName::BuildFailure: {  // low buzz falling a step
            Mix m(0.36);
            m.Tone(0.0, 0.15, Midi(50), 0.5, Wave::Square, {0.003, 0.03, 0.0});
            m.Tone(0.17, 0.19, Midi(46), 0.5, Wave::Square, {0.003, 0.06, 2.0});
            return m.Finish(0.8);
        }
        case AudioName::BuildSucsesfull: {  // a thump and a bright chord
            Mix m(0.45);
            m.Kick(0.0, 0.8);
            m.Tone(0.05, 0.4, Midi(72), 0.3, Wave::Triangle, {0.005, 0.15, 3.0});
            m.Tone(0.05, 0.4, Midi(76), 0.3, Wave::Triangle, {0.005, 0.15, 3.0});
            m.Tone(0.05, 0.4, Midi(79), 0.3, Wave::Triangle, {0.005, 0.15, 3.0});
            return m.Finish(0.8);
        }
        case AudioName::Win: {  // triumphant major fanfare
            Mix m(2.0);
            const double notes[] = {60, 64, 67, 72, 67, 72};
            const double starts[] = {0.0, 0.15, 0.3, 0.45, 0.75, 0.9};
            const double lengths[] = {0.14, 0.14, 0.14, 0.28, 0.14, 1.1};
            for (int i = 0; i < 6; ++i)
                m.Tone(starts[i], lengths[i], Midi(notes[i]), 0.5, Wave::Square, {0.005, 0.06, 0.5});
            m.Tone(0.9, 1.1, Midi(48), 0.4, Wave::Triangle, {0.01, 0.4, 0.5});
            m.Tone(0.9, 1.1, Midi(76), 0.25, Wave::Triangle, {0.01, 0.4, 0.5});
            return m.Finish(0.8);
        }
        case AudioName::Loose: {  // a slow, sinking minor line
            Mix m(2.2);
            const double notes[] = {67, 63, 60, 55};
            for (int i = 0; i < 4; ++i)
                m.Tone(i * 0.4, i == 3 ? 0.8 : 0.38, Midi(notes[i]), 0.5, Wave::Triangle, {0.02, 0.1, 0.4}, 0.0, 0.15);
            m.Tone(1.2, 1.0, Midi(43), 0.4, Wave::Sine, {0.02, 0.5, 0.3}, Midi(41));
            return m.Finish(0.8);
        }
        case AudioName::SellBuilding: {  // coins tumbling down
            Mix m(0.6);
            const double notes[] = {91, 88, 84, 79};
            for (int i = 0; i < 4; ++i) m.Bell(i * 0.1, 0.22, Midi(notes[i]), 0.5);
            return m.Finish(0.8);
        }
        case AudioName::CastleDestroyed: {  // crumbling rumble
            Mix m(1.6);
            m.Noise(0.0, 1.6, 0.8, {0.01, 0.6, 1.5}, 0.12, 17u, 0.02);
            m.Tone(0.0, 1.4, 90.0, 0.5, Wave::Sine, {0.005, 0.5, 1.5}, 35.0);
            for (int i = 0; i < 5; ++i) m.Noise(0.1 + i * 0.22, 0.12, 0.4, {0.002, 0.05, 8.0}, 0.5, 31u + i);
            return m.Finish(0.8);
        }
        case AudioName::UnitSpawn: {  // a soft pop
            Mix m(0.12);
            m.Tone(0.0, 0.12, 620.0, 0.6, Wave::Sine, {0.002, 0.04, 12.0}, 210.0);
            return m.Finish(0.8);
        }
        case AudioName::CastleShoot: {  // twang and whoosh
            Mix m(0.35);
            m.Tone(0.0, 0.2, 330.0, 0.4, Wave::Saw, {0.001, 0.05, 15.0}, 300.0);
            m.Noise(0.02, 0.3, 0.5, {0.03, 0.1, 5.0}, 0.3, 23u, 0.05);
            return m.Finish(0.8);
        }
        case AudioName::MeteorSound: {  // falling whistle, then the blast
            Mix m(1.3);
            m.Tone(0.0, 0.55, 1400.0, 0.3, Wave::Sine, {0.1, 0.02, 0.0}, 300.0);
            m.Noise(0.0, 0.55, 0.2, {0.3, 0.02, 0.0}, 0.05, 41u, 0.4);
            m.Noise(0.55, 0.75, 0.9, {0.002, 0.4, 4.0}, 0.6, 43u, 0.03);
            m.Tone(0.55, 0.6, 70.0, 0.6, Wave::Sine, {0.002, 0.3, 5.0}, 35.0);
            return m.Finish(0.8);
        }
        case AudioName::ThunderSound: {  // a sharp crack and a long roll
            Mix m(1.6);
            m.Noise(0.0, 0.12, 1.0, {0.0005, 0.05, 25.0}, 1.0, 53u);
            m.Noise(0.05, 1.55, 0.7, {0.05, 0.7, 1.8}, 0.04, 59u, 0.01);
            m.Noise(0.4, 0.5, 0.4, {0.05, 0.3, 3.0}, 0.06, 61u);
            return m.Finish(0.8);
        }
        case AudioName::IceSound: {  // crystalline shimmer
            Mix m(0.9);
            const double notes[] = {96, 100, 103, 98, 105};
            for (int i = 0; i < 5; ++i) m.Bell(i * 0.07, 0.9 - i * 0.07, Midi(notes[i]), 0.35);
            m.Noise(0.0, 0.8, 0.15, {0.05, 0.3, 2.0}, 0.95, 67u, -1.0, true);
            return m.Finish(0.8);
        }
        case AudioName::TalantGenerated: {  // a magical rising jingle
            Mix m(1.3);
            const double notes[] = {72, 74, 76, 79, 81, 84};
            for (int i = 0; i < 6; ++i) m.Bell(i * 0.11, 1.3 - i * 0.11, Midi(notes[i]), 0.4);
            m.Tone(0.0, 1.2, Midi(60), 0.2, Wave::Sine, {0.3, 0.4, 0.0}, 0.0, 0.3);
            return m.Finish(0.8);
        }
        default:
            break;
    }
    throw std::invalid_argument("ClipBank: " + ToString(name) + " is not an effect");
}

void CheckName(AudioName name) {
    const int value = static_cast<int>(name);
    if (value < 0 || value >= kAudioNameCount)
        throw std::invalid_argument("ClipBank: no sound with value " + std::to_string(value));
}

// Editor data of the sound list: frequent sounds sit lower in the mix.
float VolumeOf(AudioName name) {
    if (IsTheme(name)) return 0.6f;
    switch (name) {
        case AudioName::UnitSpawn:
            return 0.4f;
        case AudioName::Click:
        case AudioName::CastleShoot:
            return 0.6f;
        case AudioName::TalantGenerated:
            return 0.3f;  // the talent pop-up raises it to 1 while it shows
        default:
            return 0.8f;
    }
}

using ClipCache = std::array<std::shared_ptr<const Engine::AudioClip>, kAudioNameCount>;

// Immutable once made, so one copy serves every manager of the process.
ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

// Clips are independent and their synthesis shares nothing mutable, so the missing ones are
// made side by side, the long themes first; the caller's thread works too and waits for
// the rest. Without spare threads it simply makes them all.
void SynthesiseMissing() {
    ClipCache& cache = Cache();
    std::vector<AudioName> missing;
    for (bool themes : {true, false})
        for (int value = 0; value < kAudioNameCount; ++value) {
            const auto name = static_cast<AudioName>(value);
            if (IsTheme(name) == themes && !cache[static_cast<std::size_t>(value)]) missing.push_back(name);
        }
    if (missing.empty()) return;
    ClipCache made;
    std::array<std::exception_ptr, kAudioNameCount> failed;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t k = next++; k < missing.size(); k = next++) {
            const auto slot = static_cast<std::size_t>(missing[k]);
            try {
                made[slot] = ClipBank::Synthesise(missing[k]);
            } catch (...) {
                failed[slot] = std::current_exception();
            }
        }
    };
    constexpr std::size_t kMostHelpers = 3;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min({cores - 1, kMostHelpers, missing.size() - 1});
    std::vector<std::thread> threads;
    for (std::size_t h = 0; h < helpers; ++h) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no thread to be had: the caller's share grows
        }
    }
    work();
    for (std::thread& t : threads) t.join();
    for (AudioName name : missing)
        if (failed[static_cast<std::size_t>(name)]) std::rethrow_exception(failed[static_cast<std::size_t>(name)]);
    for (AudioName name : missing) cache[static_cast<std::size_t>(name)] = made[static_cast<std::size_t>(name)];
}

}  // namespace

std::shared_ptr<const Engine::AudioClip> ClipBank::Synthesise(AudioName name) {
    CheckName(name);
    std::vector<float> samples = IsTheme(name) ? SynthesiseTheme(name) : SynthesiseEffect(name);
    return std::make_shared<const Engine::AudioClip>(ToString(name), std::move(samples), 1, kFrequency);
}

std::shared_ptr<const Engine::AudioClip> ClipBank::Clip(AudioName name) {
    CheckName(name);
    auto& slot = Cache()[static_cast<std::size_t>(name)];
    if (!slot) slot = Synthesise(name);
    return slot;
}

std::shared_ptr<Engine::AudioMixer> ClipBank::CreateMixer() {
    std::shared_ptr<Engine::AudioMixer> mixer = Engine::AudioMixer::Create("GameMixer");
    mixer->ExposeVolume("Volume", mixer->AddGroup("Music"));
    mixer->AddGroup("Effects");
    return mixer;
}

std::vector<Sound> ClipBank::CreateSounds(const std::shared_ptr<Engine::AudioMixer>& mixer) {
    if (!mixer) throw std::invalid_argument("ClipBank::CreateSounds: mixer is null");
    std::shared_ptr<Engine::AudioMixerGroup> music = mixer->FindGroup("Music");
    std::shared_ptr<Engine::AudioMixerGroup> effects = mixer->FindGroup("Effects");
    if (!music || !effects)
        throw std::invalid_argument("ClipBank::CreateSounds: mixer \"" + mixer->name() +
                                    "\" lacks the \"Music\" or \"Effects\" group");
    SynthesiseMissing();
    std::vector<Sound> sounds;
    sounds.reserve(kAudioNameCount);
    for (int value = 0; value < kAudioNameCount; ++value) {
        const auto name = static_cast<AudioName>(value);
        Sound sound;
        sound.audioName = name;
        sound.clip = Clip(name);
        sound.mixer = IsTheme(name) ? music : effects;
        sound.volume = VolumeOf(name);
        sound.pitch = 1.0f;
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

AudioManager& ClipBank::AddAudioManager(Engine::GameObject& object) {
    std::shared_ptr<Engine::AudioMixer> mixer = CreateMixer();
    std::vector<Sound> sounds = CreateSounds(mixer);
    return object.AddComponent<AudioManager>(std::move(sounds), mixer->FindGroup("Music"));
}

}  // namespace Torvane::Content
