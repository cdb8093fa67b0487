/*
 * Sets up what the audio tests share: a silent device whose voices can be inspected, a state
 * controller already in a state, and a mixer with separate music and effects groups. Tests build
 * Sound entries with Entry or AllSounds, pass them to MakeManager, advance time with Step, and
 * then ask the manager or the device what is playing.
 */
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_name.h"
#include "audio/sound.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

namespace Torvane::Testing {

/// A state that only exists to own a registry.
class PlainState : public Core::State::AppState {
public:
    const char* Name() const override { return "PlainState"; }
};

/// A running state controller, a silent device to watch, and a mixer like the game's.
class AudioFixture : public GameFixture {
protected:
    // 1/16 s, so kFramesPerSecond steps make exactly one second and a 1 s clip ends on a frame
    // boundary with no rounding drift.
    static constexpr float kStep = 0.0625f;  // exact in binary, so lengths fall on frames
    static constexpr int kFramesPerSecond = 16;

    void SetUp() override {
        GameFixture::SetUp();
        device = std::make_shared<Engine::SilentAudioDevice>();
        Engine::AudioDevice::SetCurrent(device);
        controller = &Engine::World::CreateGameObject("AppStateController")
                          .AddComponent<Core::State::AppStateController>();
        // Gives the controller a current state, which tests then leave through a second
        // ChangeState or ask for its manager holder.
        controller->ChangeState(std::make_unique<PlainState>());
        mixer = Engine::AudioMixer::Create("GameMixer");
        music = mixer->AddGroup("Music");
        effects = mixer->AddGroup("Effects");
        // Only the music group's volume is tied to the name "Volume"; the effects group is not
        // affected by changes to it.
        mixer->ExposeVolume("Volume", music);
    }

    // A mono sine at 8000 samples per second: 0.5 s gives 4000 samples. The fraction of a sample
    // is cut off.
    static std::shared_ptr<const Engine::AudioClip> Clip(double seconds) {
        std::vector<float> data(static_cast<std::size_t>(seconds * 8000));
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = 0.3f * static_cast<float>(std::sin(i * 0.2));
        return std::make_shared<const Engine::AudioClip>("clip", std::move(data), 1, 8000);
    }

    Sound Entry(AudioName name, double seconds, float volume = 1.0f, float pitch = 1.0f) const {
        Sound s;
        s.audioName = name;
        // Zero seconds stands for an entry whose clip was left empty.
        s.clip = seconds > 0.0 ? Clip(seconds) : nullptr;
        s.mixer = IsTheme(name) ? music : effects;
        s.volume = volume;
        s.pitch = pitch;
        return s;
    }

    /// Every name, themes lasting `themeSeconds`, effects 3 s.
    std::vector<Sound> AllSounds(double themeSeconds = 1.0) const {
        std::vector<Sound> sounds;
        // Relies on the names being numbered from 0 to kAudioNameCount - 1 without gaps.
        for (int v = 0; v < kAudioNameCount; ++v) {
            const auto name = static_cast<AudioName>(v);
            sounds.push_back(Entry(name, IsTheme(name) ? themeSeconds : 3.0));
        }
        return sounds;
    }

    AudioManager& MakeManager(std::vector<Sound> sounds) {
        AudioManager& manager = Engine::World::CreateGameObject("AudioManager")
                                    .AddComponent<AudioManager>(std::move(sounds), music);
        // This also moves the clock on by one step, before the test has played anything.
        Step(1, kStep);  // registers before its first frame
        return manager;
    }

    bool IsPlaying(AudioManager& manager, AudioName name) {
        // The source is null for an entry without a clip, which counts as not playing. A name with
        // no entry at all makes FindSound throw, so PlayingNames needs a manager that lists every
        // name.
        Engine::AudioSource* source = manager.FindSound(name).source.Get();
        return source && source->isPlaying();
    }

    std::vector<AudioName> PlayingNames(AudioManager& manager) {
        std::vector<AudioName> out;
        // The result is in enum order, not the order of starting; expected lists must be written
        // that way.
        for (int v = 0; v < kAudioNameCount; ++v)
            if (IsPlaying(manager, static_cast<AudioName>(v))) out.push_back(static_cast<AudioName>(v));
        return out;
    }

    std::shared_ptr<Engine::SilentAudioDevice> device;
    // Not owned: the component belongs to its game object in the world.
    Core::State::AppStateController* controller = nullptr;
    std::shared_ptr<Engine::AudioMixer> mixer;
    std::shared_ptr<Engine::AudioMixerGroup> music;
    std::shared_ptr<Engine::AudioMixerGroup> effects;
};

}  // namespace Torvane::Testing
