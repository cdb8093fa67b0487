#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Torvane::Engine {

/// Immutable sample data: float samples in -1..1, interleaved by channel. Shared between
/// sources and devices through std::shared_ptr<const AudioClip>.
class AudioClip {
public:
    /// Makes a clip's samples: `frames` x `channels` of them, the same every time.
    using SampleMaker = std::function<std::vector<float>()>;

    /// `data` holds `channels` (1 or 2) interleaved samples per frame; `frequency` is in Hz.
    /// Rejects (std::invalid_argument naming the clip) a bad channel count or frequency, a
    /// sample count that is not whole frames, and non-finite samples.
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);
    /// A clip of known length whose samples `make` gives on the first `data()`: a silent
    /// device only needs the length, so a headless run never makes sound it will not play.
    /// Channels and frequency are checked at once, the samples when they are made.
    AudioClip(std::string name, std::size_t frames, int channels, int frequency, SampleMaker make);

    const std::string& name() const { return name_; }
    /// The samples; a clip made with a SampleMaker makes them here once (thread-safe). Throws
    /// std::invalid_argument naming the clip when the maker gives the wrong count or a
    /// non-finite sample (and tries again on the next call).
    const std::vector<float>& data() const;
    /// Whether the samples exist yet.
    bool loaded() const { return !make_ || made_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    /// Frames (samples per channel).
    std::size_t samples() const { return frames_; }
    /// Seconds at pitch 1.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(samples()) / frequency_; }

private:
    void CheckFormat() const;
    void CheckSamples(const std::vector<float>& data) const;

    std::string name_;
    mutable std::vector<float> data_;
    int channels_;
    int frequency_;
    std::size_t frames_ = 0;
    SampleMaker make_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> made_{false};
};

}  // namespace Torvane::Engine
