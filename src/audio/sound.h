#pragma once

#include <memory>

#include "audio/audio_name.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}  // namespace Torvane::Engine

namespace Torvane {

/// One named sound of the audio manager: its clip (may be none), output group, volume
/// (0..1) and pitch (0.1..3). `source` is made by the manager when it wakes.
struct Sound {
    AudioName audioName = AudioName::MenuTheme1;
    std::shared_ptr<const Engine::AudioClip> clip;
    std::shared_ptr<Engine::AudioMixerGroup> mixer;
    float volume = 1.0f;
    float pitch = 1.0f;
    Engine::Ref<Engine::AudioSource> source;
};

}  // namespace Torvane
