#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.h"

namespace Torvane::Engine {

/// A device that makes no sound but plays along: each voice keeps its clip, settings and
/// position, advanced by every frame's unscaled step times the pitch, so headless runs and
/// tests see what would be heard, deterministically.
class SilentAudioDevice : public AudioDevice {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        bool playing = false;
        double position = 0.0;  // seconds into the clip
        int plays = 0;          // Play calls so far
        bool listed = false;    // in playing_
    };

    std::string_view name() const override { return "silent"; }
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    /// An unknown voice or a null clip is rejected (std::invalid_argument).
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
              double offsetSeconds) override;
    void Stop(VoiceId voice) override;
    void Apply(VoiceId voice, const VoiceSettings& settings) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Update(float unscaledDt) override;

    /// The voice's state, or null for an unknown id.
    const Voice* Find(VoiceId voice) const;
    std::size_t voiceCount() const { return voices_.size(); }
    /// Ids of the voices playing now, in creation order.
    std::vector<VoiceId> PlayingVoices() const;

private:
    Voice& Get(VoiceId voice, const char* operation);

    std::map<VoiceId, Voice> voices_;  // ids are never reused
    // The voices that may be playing: a battle holds thousands of voices and few sound at
    // once, so a frame advances only these.
    std::vector<VoiceId> playing_;
    VoiceId next_ = 1;
};

}  // namespace Torvane::Engine
