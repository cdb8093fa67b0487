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

    /// The clip for `name`, synthesised on first request and shared afterwards. Never null;
    /// a value outside AudioName is rejected (std::invalid_argument).
    static std::shared_ptr<const Engine::AudioClip> Clip(AudioName name);
    /// A fresh synthesis, bypassing the cache.
    static std::shared_ptr<const Engine::AudioClip> Synthesise(AudioName name);

    /// The game's mixer: "Master" over "Music" and "Effects"; the music group's volume is
    /// exposed as "Volume".
    static std::shared_ptr<Engine::AudioMixer> CreateMixer();
    /// One entry per AudioName, in value order: the bank's clip, themes on "Music", the rest
    /// on "Effects" of `mixer` (one made by CreateMixer). Clips not yet made are synthesised
    /// side by side on a few threads; the call returns when all are ready.
    static std::vector<Sound> CreateSounds(const std::shared_ptr<Engine::AudioMixer>& mixer);
    /// Adds the audio manager with the bank's sounds and a new mixer to `object`.
    static AudioManager& AddAudioManager(Engine::GameObject& object);
};

}  // namespace Torvane::Content
