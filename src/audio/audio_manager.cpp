/*
 * Gives each named sound that has a clip its own audio source on the manager's object, then plays,
 * stops and adjusts sounds by name. Awake builds the sources from the editor list and takes over
 * the stop-all callback; Start adds the manager to the global registry. The list is the shared
 * state: methods that take a name go through FindSound, which throws for an unknown one, while an
 * entry without a source is tolerated. Music is ducked through the mixer, not through the sources.
 */
#include "audio/audio_manager.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/state/app_state_controller.h"
#include "core/state/state_services.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace Torvane {

namespace {
constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 3.0f;

// Editor ranges; a value outside is reported and brought back inside for the source only.
float Checked(float value, float low, float high, float fallback, const char* what, AudioName name) {
    // Tested first because NaN compares false with both limits and would pass the range check. A
    // pitch of NaN becomes 1, while a pitch of 5 becomes 3.
    if (!std::isfinite(value)) {
        Engine::Debug::LogError("AudioManager: sound {} has {} {}; using {}", ToString(name), what, value, fallback);
        return fallback;
    }
    if (value < low || value > high) {
        const float inside = value < low ? low : high;
        Engine::Debug::LogError("AudioManager: sound {} has {} {} outside {}..{}; using {}", ToString(name), what,
                                value, low, high, inside);
        return inside;
    }
    return value;
}
}  // namespace

AudioManager::AudioManager(std::vector<Sound> editorSounds, std::shared_ptr<Engine::AudioMixerGroup> musicGroup)
    : sounds(std::move(editorSounds)), musicMixer(std::move(musicGroup)) {}

void AudioManager::Awake() {
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        Sound& sound = sounds[i];
        bool duplicate = false;
        // Only earlier entries are compared, so the first of a name wins, in agreement with
        // FindSound, which also returns the first. This holds even if the first has no clip and
        // the later one does.
        for (std::size_t j = 0; j < i && !duplicate; ++j) duplicate = sounds[j].audioName == sound.audioName;
        if (duplicate) {
            Engine::Debug::LogError("AudioManager: sound {} is listed more than once; only the first entry is used",
                                    ToString(sound.audioName));
            continue;
        }
        // The entry stays in the list without a source; Play reports it when it is asked for.
        if (!sound.clip) continue;
        Engine::AudioSource& source = gameObject().AddComponent<Engine::AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(sound.clip);
        source.SetOutputAudioMixerGroup(sound.mixer);
        source.SetVolume(Checked(sound.volume, 0.0f, 1.0f, 1.0f, "volume", sound.audioName));
        source.SetPitch(Checked(sound.pitch, kMinPitch, kMaxPitch, 1.0f, "pitch", sound.audioName));
        source.Stop();
        sound.source = Engine::Ref<Engine::AudioSource>(source);
    }
    Engine::Ref<AudioManager> self(this);
    // The callback can outlive this manager, so it holds a Ref and looks the manager up on each
    // call instead of keeping a bare pointer.
    Core::State::StateServices::Current().stopAllSounds = [self] {
        if (AudioManager* manager = self.Get()) manager->StopAll();
    };
}

void AudioManager::Start() {
    Core::State::AppStateController* controller = Core::State::AppStateController::I();
    if (!controller) {
        Engine::Debug::LogError("AudioManager on \"{}\": no AppStateController; not registered in the global registry",
                                name());
        return;
    }
    controller->GlobalManagerHolder().AddManager(this);
}

// The reference points into `sounds`, so adding or removing entries can leave it dangling.
Sound& AudioManager::FindSound(AudioName audioName) {
    for (Sound& sound : sounds)
        if (sound.audioName == audioName) return sound;
    throw std::invalid_argument("Sound was not found. Sound name: " + ToString(audioName));
}

void AudioManager::Play(AudioName audioName) {
    Sound& sound = FindSound(audioName);
    Engine::AudioSource* source = sound.source.Get();
    if (!source) {
        Engine::Debug::LogError("Invalid song: " + ToString(audioName));
        return;
    }
    source->Play();
}

// A missing source is ignored here, as there is nothing to stop, but an unknown name still throws.
void AudioManager::Stop(AudioName audioName) {
    if (Engine::AudioSource* source = FindSound(audioName).source.Get()) source->Stop();
}

// Changes the live source; the entry keeps the volume set in the editor.
void AudioManager::SetVolume(AudioName audioName, float volume) {
    if (Engine::AudioSource* source = FindSound(audioName).source.Get()) source->SetVolume(volume);
}

void AudioManager::StopAll() {
    for (Sound& sound : sounds)
        if (Engine::AudioSource* source = sound.source.Get()) source->Stop();
}

void AudioManager::StopAllThemes() {
    // Over the list rather than by name, so a list without some theme does not fail here.
    for (Sound& sound : sounds)
        if (IsTheme(sound.audioName))
            if (Engine::AudioSource* source = sound.source.Get()) source->Stop();
}

// Only the mixer level drops. The themes play on at -30 dB, so ContinueMusic brings them back
// where they have got to, not from their start.
void AudioManager::StopMusic() { SetMusicVolume(kMusicOffDb); }

void AudioManager::ContinueMusic() { SetMusicVolume(kMusicOnDb); }

void AudioManager::SetMusicVolume(float db) {
    if (!musicMixer) {
        Engine::Debug::LogError("AudioManager on \"{}\": no music mixer group; music volume unchanged", name());
        return;
    }
    musicMixer->audioMixer().SetFloat("Volume", db);
}

// Reads the clip rather than the source, so it also works before Awake has made the sources.
float AudioManager::GetLength(AudioName audioName) {
    const Sound& sound = FindSound(audioName);
    if (!sound.clip) {
        Engine::Debug::LogError("Invalid song: " + ToString(audioName));
        return 0.0f;
    }
    return sound.clip->length();
}

}  // namespace Torvane
