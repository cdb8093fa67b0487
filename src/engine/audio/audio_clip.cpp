#include "engine/audio/audio_clip.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace Torvane::Engine {

AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency) {
    CheckFormat();
    if (data_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument(fmt::format("AudioClip \"{}\": {} samples do not make whole frames of {} channels",
                                                name_, data_.size(), channels_));
    CheckSamples(data_);
    frames_ = data_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, std::size_t frames, int channels, int frequency, SampleMaker make)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(frames), make_(std::move(make)) {
    CheckFormat();
    if (!make_) throw std::invalid_argument(fmt::format("AudioClip \"{}\": no sample maker", name_));
}

const std::vector<float>& AudioClip::data() const {
    if (make_ && !made_.load(std::memory_order_acquire))
        std::call_once(once_, [this] {
            std::vector<float> made = make_();
            if (made.size() != frames_ * static_cast<std::size_t>(channels_))
                throw std::invalid_argument(fmt::format("AudioClip \"{}\": made {} samples, expected {} frames of {} channels",
                                                        name_, made.size(), frames_, channels_));
            CheckSamples(made);
            data_ = std::move(made);
            made_.store(true, std::memory_order_release);
        });
    return data_;
}

void AudioClip::CheckFormat() const {
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument(
            fmt::format("AudioClip \"{}\": channels must be 1 or 2, got {}", name_, channels_));
    if (frequency_ < 1000 || frequency_ > 192000)
        throw std::invalid_argument(
            fmt::format("AudioClip \"{}\": frequency must be 1000..192000 Hz, got {}", name_, frequency_));
}

void AudioClip::CheckSamples(const std::vector<float>& data) const {
    for (std::size_t i = 0; i < data.size(); ++i)
        if (!std::isfinite(data[i]))
            throw std::invalid_argument(fmt::format("AudioClip \"{}\": sample {} is not finite", name_, i));
}

}  // namespace Torvane::Engine
