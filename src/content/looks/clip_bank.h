#pragma once

#include <memory>
#include <vector>

#include "audio/audio_name.h"
#include "audio/sound.h"

namespace Torvane::Engine {
class AudioClip;
class AudioMixer;
class GameObject;
}  // namespace Torvane::Engine

namespace Torvane {
class AudioManager;
}

namespace Torvane::Content {

/// The game's sounds, synthesised in code: a short effect for every event sound and a
/// looping melody of a few bars for every theme. The same name always gives the same
/// samples (no random draws).
class ClipBank {
public:
    static constexpr int kFrequency = 22050;  // Hz, mono

    /// The clip for `name`, made on first request and shared afterwards; its samples are
    /// synthesised when first read (its length is known at once). Never null; a value outside
    /// AudioName is rejected (std::invalid_argument).
    static std::shared_ptr<const Engine::AudioClip> Clip(AudioName name);
    /// A fresh synthesis, bypassing the cache.
    static std::shared_ptr<const Engine::AudioClip> Synthesise(AudioName name);

    /// The game's mixer: "Master" over "Music" and "Effects"; the music group's volume is
    /// exposed as "Volume".
    static std::shared_ptr<Engine::AudioMixer> CreateMixer();
    /// One entry per AudioName, in value order: the bank's clip, themes on "Music", the rest
    /// on "Effects" of `mixer` (one made by CreateMixer). Unless the current audio device is
    /// the silent one, clips not yet synthesised are made side by side on a few threads and
    /// the call returns when all are ready; the silent device never needs their samples.
    static std::vector<Sound> CreateSounds(const std::shared_ptr<Engine::AudioMixer>& mixer);
    /// Adds the audio manager with the bank's sounds and a new mixer to `object`.
    static AudioManager& AddAudioManager(Engine::GameObject& object);
};

}  // namespace Torvane::Content
