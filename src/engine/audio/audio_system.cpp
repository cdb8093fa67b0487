/*
 * Keeps the list of audio sources and the one device that holds their voices. A source gets a
 * voice from the device when it registers and gives it back when it unregisters. Each update has
 * the live sources apply their settings before the device advances by the unscaled step. Changing
 * the device moves the voices across and is refused while an update runs.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace Torvane::Engine {

AudioSystem::AudioSystem() : device_(std::make_shared<SilentAudioDevice>()) {}

AudioSystem& AudioSystem::Instance() {
    static std::shared_ptr<AudioSystem> instance = [] {
        std::shared_ptr<AudioSystem> created(new AudioSystem());
        Engine::RegisterSystem(created, SystemOrder::Audio);
        return created;
    }();
    return *instance;
}

void AudioSystem::SetDevice(std::shared_ptr<AudioDevice> device) {
    if (updating_) throw std::logic_error("AudioDevice::SetCurrent: not allowed during the audio update");
    if (!device) device = std::make_shared<SilentAudioDevice>();
    if (device == device_) return;
    std::shared_ptr<AudioDevice> old = std::exchange(device_, std::move(device));
    for (const Ref<AudioSource>& ref : sources_) {
        AudioSource* source = ref.Get();
        if (!source || source->voice_ == 0) continue;
        // The state is read before DestroyVoice because a device need not remember a destroyed
        // voice: the silent one would answer false and 0. A clip 2.5 s in on the old device starts
        // at 2.5 s on the new one.
        const bool playing = old->IsPlaying(source->voice_);
        const double position = old->Position(source->voice_);
        old->DestroyVoice(source->voice_);
        source->voice_ = device_->CreateVoice();
        source->applied_ = source->Settings();
        if (playing && source->clip_) device_->Play(source->voice_, source->clip_, source->applied_, position);
    }
    // `old` closes here, once its voices are gone.
}

void AudioSystem::Register(AudioSource& source) {
    source.voice_ = device_->CreateVoice();
    source.applied_ = source.Settings();
    sources_.emplace_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    if (source.voice_ != 0) device_->DestroyVoice(source.voice_);
    source.voice_ = 0;
    // Refs that no longer lead to a source are swept out in the same pass.
    std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return r.Get() == &source || !r; });
}

void AudioSystem::Update() {
    // The assignment yields updating_ itself, so the guard refers to the member and clears it even
    // when a source or the device throws. Otherwise SetDevice would go on throwing until Reset.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{updating_ = true};
    for (const Ref<AudioSource>& ref : sources_)
        if (AudioSource* source = ref.Get()) source->ApplySettings();
    device_->Update(Time::unscaledDeltaTime());
}

void AudioSystem::Reset() {
    // The world is gone by now; its sources have already given their voices back.
    sources_.clear();
    device_ = std::make_shared<SilentAudioDevice>();
    updating_ = false;
}

}  // namespace Torvane::Engine
