#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace Torvane::Engine {

class AudioClip;

/// A playback channel of a device; 0 is never a voice.
using VoiceId = std::uint32_t;

/// What a voice is told besides its clip: the gain actually heard (source volume times its
/// mixer groups), the pitch (playback rate, above 0) and whether it loops.
struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool operator==(const VoiceSettings&) const = default;
};

/// Where sound goes: OpenAL in the game (frontend), a silent device that only keeps track
/// in headless runs and tests. Audio sources talk to the current device through the audio
/// system; game code never calls a device. Main thread only.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual std::string_view name() const = 0;

    /// A new, stopped voice.
    virtual VoiceId CreateVoice() = 0;
    /// Stops and forgets the voice; an unknown id is ignored.
    virtual void DestroyVoice(VoiceId voice) = 0;
    /// Starts `clip` on the voice from `offsetSeconds` (at pitch 1), replacing whatever it
    /// played.
    virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                      double offsetSeconds) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// Changes gain, pitch and loop of a voice, playing or not.
    virtual void Apply(VoiceId voice, const VoiceSettings& settings) = 0;
    /// Playing now (a non-looping clip stops by itself at its end); false for unknown ids.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Seconds into the clip (at pitch 1); 0 when stopped.
    virtual double Position(VoiceId voice) const = 0;
    /// Once per frame, from the audio system, with the frame's unscaled step.
    virtual void Update(float unscaledDt) { (void)unscaledDt; }

    /// The device in use. A silent device until the application sets another.
    static AudioDevice& Current();
    /// Makes `device` current (null: a fresh silent device). Sources move their voices over
    /// and playing ones go on from where they were. Not from inside the audio update.
    static void SetCurrent(std::shared_ptr<AudioDevice> device);
};

}  // namespace Torvane::Engine
