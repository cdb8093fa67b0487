#pragma once

#include <memory>
#include <vector>

#include "audio/audio_name.h"
#include "audio/sound.h"
#include "engine/core/behaviour.h"

namespace Torvane::Engine {
class AudioMixerGroup;
}

namespace Torvane {

/// The one persistent owner of every sound: one audio source per named sound, made on its
/// own object when it wakes. Registers in the global registry before its first frame and
/// takes over the state exits' "stop all sounds".
class AudioManager : public Engine::Behaviour {
public:
    static constexpr float kMusicOffDb = -30.0f;  // music group while ducked
    static constexpr float kMusicOnDb = 0.0f;

    AudioManager() = default;
    AudioManager(std::vector<Sound> sounds, std::shared_ptr<Engine::AudioMixerGroup> musicMixer);

    /// Editor data: at most one entry per name.
    std::vector<Sound> sounds;
    /// The music group; its mixer exposes "Volume".
    std::shared_ptr<Engine::AudioMixerGroup> musicMixer;

    /// The entry for `name`; throws std::invalid_argument "Sound was not found. Sound name: "
    /// followed by the name when there is none.
    Sound& FindSound(AudioName name);
    /// Starts the sound from the beginning. An entry without a source (no clip) logs
    /// "Invalid song: " followed by the name and plays nothing.
    void Play(AudioName name);
    void Stop(AudioName name);
    void SetVolume(AudioName name, float volume);
    void StopAll();
    /// Stops the six themes; effects go on.
    void StopAllThemes();
    /// Ducks the music group to kMusicOffDb; other groups keep their volume.
    void StopMusic();
    void ContinueMusic();
    /// The clip's length in seconds; an entry without a clip logs "Invalid song: " and gives 0.
    float GetLength(AudioName name);

    void Awake() override;
    void Start() override;

private:
    void SetMusicVolume(float db);
};

}  // namespace Torvane
