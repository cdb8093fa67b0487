/*
 * Keeps a source's clip, volume, pitch, loop and group, and passes them to its voice on the
 * current device. The setters go through ApplySettings, which contacts the device only when the
 * combined settings differ from the last ones sent. Playback state is not stored here: isPlaying
 * and time ask the device. With voice_ at 0 there is no voice, and device calls are skipped.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"

namespace Torvane::Engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again returns early, so it does not interrupt playback.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume))
        throw std::invalid_argument(
            fmt::format("AudioSource on \"{}\": volume must be finite, got {}", name(), volume));
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplySettings();
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch) || pitch <= 0.0f)
        throw std::invalid_argument(
            fmt::format("AudioSource on \"{}\": pitch must be finite and above 0, got {}", name(), pitch));
    pitch_ = pitch;
    ApplySettings();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    ApplySettings();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    group_ = std::move(group);
    ApplySettings();
}

VoiceSettings AudioSource::Settings() const {
    // Volume 0.5 through a group with gain 0.1 is heard at 0.05.
    return VoiceSettings{volume_ * (group_ ? group_->Gain() : 1.0f), pitch_, loop_};
}

void AudioSource::ApplySettings() {
    if (voice_ == 0) return;
    const VoiceSettings now = Settings();
    // Changing a group's volume runs none of the setters here, so the gain is computed afresh on
    // each call before comparing.
    if (now == applied_) return;
    applied_ = now;
    AudioSystem::Instance().device().Apply(voice_, now);
}

void AudioSource::Play() {
    if (!clip_) {
        Debug::LogError("AudioSource on \"{}\": Play without a clip", name());
        return;
    }
    if (!isActiveAndEnabled() || voice_ == 0) {
        Debug::LogError("AudioSource on \"{}\": cannot play a source that is not active and enabled", name());
        return;
    }
    // Remembered as sent, so a following ApplySettings with equal values does not repeat them.
    applied_ = Settings();
    AudioSystem::Instance().device().Play(voice_, clip_, applied_, 0.0);
}

void AudioSource::Stop() {
    if (voice_ != 0) AudioSystem::Instance().device().Stop(voice_);
}

bool AudioSource::isPlaying() const { return voice_ != 0 && AudioSystem::Instance().device().IsPlaying(voice_); }

float AudioSource::time() const {
    return voice_ != 0 ? static_cast<float>(AudioSystem::Instance().device().Position(voice_)) : 0.0f;
}

void AudioSource::Awake() { AudioSystem::Instance().Register(*this); }

void AudioSource::OnEnable() {
    // The clip test keeps an enabled source without a clip from logging the error in Play.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { AudioSystem::Instance().Unregister(*this); }

}  // namespace Torvane::Engine
