#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {

class AudioDevice;
class AudioSource;

/// Connects audio sources to the current device. In each frame's system step it hands
/// the device changed gains (mixer groups move without the sources knowing) and then lets
/// the device advance by the frame's unscaled step. Registered with the engine on first use.
class AudioSystem : public EngineSystem {
public:
    static AudioSystem& Instance();

    AudioDevice& device() const { return *device_; }
    /// See AudioDevice::SetCurrent.
    void SetDevice(std::shared_ptr<AudioDevice> device);

    void Update() override;
    /// Forgets every source and puts a fresh silent device in place.
    void Reset() override;

    /// Sources with a voice, in the order they woke.
    std::size_t sourceCount() const { return sources_.size(); }

private:
    friend class AudioSource;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    AudioSystem();

    std::shared_ptr<AudioDevice> device_;
    std::vector<Ref<AudioSource>> sources_;
    bool updating_ = false;
};

}  // namespace Torvane::Engine
