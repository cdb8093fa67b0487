/*
 * Forwards both static calls to the AudioSystem instance, so no device state is kept here.
 */
#include "engine/audio/audio_device.h"

#include <utility>

#include "engine/audio/audio_system.h"

namespace Torvane::Engine {

AudioDevice& AudioDevice::Current() { return AudioSystem::Instance().device(); }

void AudioDevice::SetCurrent(std::shared_ptr<AudioDevice> device) {
    AudioSystem::Instance().SetDevice(std::move(device));
}

}  // namespace Torvane::Engine
