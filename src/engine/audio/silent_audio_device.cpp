/*
 * Simulates playback by bookkeeping alone. Voices live in a map by id, while a separate list names
 * those that may be playing, so a frame's update touches only these. Play adds a voice to the
 * list; Stop and DestroyVoice leave it there, and the next Update drops it.
 */
#include "engine/audio/silent_audio_device.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"

namespace Torvane::Engine {

VoiceId SilentAudioDevice::CreateVoice() {
    const VoiceId id = next_++;
    voices_.emplace(id, Voice{});
    return id;
}

void SilentAudioDevice::DestroyVoice(VoiceId voice) { voices_.erase(voice); }

// The strict lookup behind Play and Apply, which throw on an unknown id; the queries use Find and
// tolerate one.
SilentAudioDevice::Voice& SilentAudioDevice::Get(VoiceId voice, const char* operation) {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        throw std::invalid_argument(fmt::format("SilentAudioDevice.{}: unknown voice {}", operation, voice));
    return it->second;
}

void SilentAudioDevice::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                             double offsetSeconds) {
    Voice& v = Get(voice, "Play");
    if (!clip) throw std::invalid_argument(fmt::format("SilentAudioDevice.Play: voice {} was given no clip", voice));
    v.clip = std::move(clip);
    v.settings = settings;
    v.playing = v.clip->samples() > 0;
    // An offset past the end wraps whether or not the voice loops: 7.5 s into a 3 s clip starts at
    // 1.5 s. An empty clip is not marked as playing, which also keeps its length out of fmod.
    v.position = v.playing && offsetSeconds > 0.0 ? std::fmod(offsetSeconds, v.clip->lengthSeconds()) : 0.0;
    ++v.plays;
    // After Stop the voice stays listed until the next Update, so one stopped and replayed in
    // between is not entered twice and advanced twice per frame.
    if (v.playing && !v.listed) {
        playing_.push_back(voice);
        v.listed = true;
    }
}

void SilentAudioDevice::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.playing = false;
    it->second.position = 0.0;
}

void SilentAudioDevice::Apply(VoiceId voice, const VoiceSettings& settings) { Get(voice, "Apply").settings = settings; }

bool SilentAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->playing;
}

double SilentAudioDevice::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.0;
}

void SilentAudioDevice::Update(float unscaledDt) {
    // Compacts the list in place: kept never passes i, so survivors keep their order. With {4, 7,
    // 9} and 7 finished, 9 moves to slot 1 and the list shrinks to two.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < playing_.size(); ++i) {
        auto it = voices_.find(playing_[i]);
        if (it == voices_.end()) continue;  // destroyed
        Voice& v = it->second;
        if (v.playing) {
            const double length = v.clip->lengthSeconds();
            v.position += static_cast<double>(unscaledDt) * v.settings.pitch;
            if (v.position >= length) {
                if (v.settings.loop) {
                    // Carries the overshoot into the next round: at 1.9 s of a 2 s clip, a 0.2 s
                    // step at pitch 1 gives 2.1, then 0.1.
                    v.position = std::fmod(v.position, length);
                } else {
                    v.playing = false;
                    v.position = 0.0;
                }
            }
        }
        if (v.playing) {
            playing_[kept++] = playing_[i];
        } else {
            v.listed = false;
        }
    }
    playing_.resize(kept);
}

const SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

std::vector<VoiceId> SilentAudioDevice::PlayingVoices() const {
    std::vector<VoiceId> out;
    for (const auto& [id, v] : voices_)
        if (v.playing) out.push_back(id);
    return out;
}

}  // namespace Torvane::Engine
