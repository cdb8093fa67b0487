#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Torvane::Engine {

/// Immutable sample data: float samples in -1..1, interleaved by channel. Shared between
/// sources and devices through std::shared_ptr<const AudioClip>.
class AudioClip {
public:
    /// `data` holds `channels` (1 or 2) interleaved samples per frame; `frequency` is in Hz.
    /// Rejects (std::invalid_argument naming the clip) a bad channel count or frequency, a
    /// sample count that is not whole frames, and non-finite samples.
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);

    const std::string& name() const { return name_; }
    const std::vector<float>& data() const { return data_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    /// Frames (samples per channel).
    std::size_t samples() const { return data_.size() / static_cast<std::size_t>(channels_); }
    /// Seconds at pitch 1.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(samples()) / frequency_; }

private:
    std::string name_;
    std::vector<float> data_;
    int channels_;
    int frequency_;
};

}  // namespace Torvane::Engine
