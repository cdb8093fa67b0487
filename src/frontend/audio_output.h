#pragma once

#include <memory>

namespace Torvane::Engine {
class AudioDevice;
}

namespace Torvane::Frontend {

/// Picks the windowed game's sound output.
class AudioOutput {
public:
    /// Whether the machine has somewhere to play sound: a sound server socket or an ALSA
    /// playback device. Reads the file system only; opens nothing.
    static bool HasSoundOutput();

    /// The OpenAL device on the default output. Without any output, OpenAL Soft's null
    /// backend (so the mixing still runs) and a message saying so; when not even that opens,
    /// null (the caller keeps the silent device) and a message. OpenAL Soft reads its
    /// settings once per process, so this decides before the first Open.
    static std::shared_ptr<Engine::AudioDevice> Open();
};

}  // namespace Torvane::Frontend
