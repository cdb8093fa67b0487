#pragma once

#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/core/behaviour.h"

namespace Torvane::Engine {

class AudioClip;
class AudioMixerGroup;

/// Plays a clip through the current audio device, at its volume and pitch, routed through
/// a mixer group. Playback runs on real (unscaled) time: pausing the game or a time scale
/// of 0 does not stop sounds. Disabling or deactivating the source stops it.
class AudioSource : public Behaviour {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    /// Changing the clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    float volume() const { return volume_; }
    /// Clamped to 0..1; a non-finite volume is rejected (std::invalid_argument).
    void SetVolume(float volume);

    float pitch() const { return pitch_; }
    /// The playback rate: 2 plays an octave up in half the time. Must be finite and above 0
    /// (std::invalid_argument otherwise).
    void SetPitch(float pitch);

    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    /// Starts the clip when the source wakes or is enabled again. On by default.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
    /// Null: straight to the output.
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    /// Starts the clip from the beginning (again, when it is playing). Without a clip, or on
    /// a source that is not active and enabled, it logs an error and does nothing.
    void Play();
    void Stop();
    bool isPlaying() const;
    /// Seconds into the clip; 0 when stopped.
    float time() const;

    /// What the device hears from this source: volume times the gain of its mixer groups,
    /// pitch and loop.
    VoiceSettings Settings() const;
    /// The voice on the current device; 0 before the source woke.
    VoiceId voice() const { return voice_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    void ApplySettings();

    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> group_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    VoiceId voice_ = 0;
    VoiceSettings applied_;  // last settings the device was given
};

}  // namespace Torvane::Engine
