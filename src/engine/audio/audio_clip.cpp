/*
 * Checks a clip's format and samples once, in the constructor; the class offers no way to change
 * them later, so a constructed clip keeps meeting these rules.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace Torvane::Engine {

AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency) {
    // Must come before the frame check, which divides by the channel count.
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument(
            fmt::format("AudioClip \"{}\": channels must be 1 or 2, got {}", name_, channels_));
    if (frequency_ < 1000 || frequency_ > 192000)
        throw std::invalid_argument(
            fmt::format("AudioClip \"{}\": frequency must be 1000..192000 Hz, got {}", name_, frequency_));
    // Five samples in two channels are rejected; empty data passes and gives a clip of length 0.
    if (data_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument(fmt::format("AudioClip \"{}\": {} samples do not make whole frames of {} channels",
                                                name_, data_.size(), channels_));
    for (std::size_t i = 0; i < data_.size(); ++i)
        if (!std::isfinite(data_[i]))
            throw std::invalid_argument(fmt::format("AudioClip \"{}\": sample {} is not finite", name_, i));
}

}  // namespace Torvane::Engine
