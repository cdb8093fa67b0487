/*
 * Opens the sound device, first choosing OpenAL's null output when the machine shows no sign of a
 * sound server or playback device. The check looks at environment variables, then server sockets,
 * then ALSA device files, and stops at the first hit. Open may return null, which callers must
 * accept as silence.
 */
#include "frontend/audio_output.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/audio/audio_device.h"
#include "engine/core/debug.h"
#include "frontend/openal_audio_device.h"

namespace Torvane::Frontend {

namespace {
bool Exists(const std::filesystem::path& p) {
    // The error_code overload does not throw on a file system error; an unreadable path simply
    // counts as absent.
    std::error_code ignored;
    return std::filesystem::exists(p, ignored);
}
}  // namespace

bool AudioOutput::HasSoundOutput() {
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::filesystem::path dir(runtime);
        if (Exists(dir / "pulse" / "native") || Exists(dir / "pipewire-0")) return true;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
        const std::string name = entry.path().filename().string();
        // ALSA names playback devices like pcmC0D0p and capture ones like pcmC0D0c, so a
        // microphone alone does not count.
        if (name.rfind("pcmC", 0) == 0 && !name.empty() && name.back() == 'p') return true;
    }
    return false;
}

std::shared_ptr<Engine::AudioDevice> AudioOutput::Open() {
    // A driver list chosen by the user wins.
    const char* chosen = std::getenv("ALSOFT_DRIVERS");
    if (!(chosen && *chosen) && !HasSoundOutput()) {
        Engine::Debug::Log("sound: no audio output on this machine; using OpenAL's null output");
        OpenAlAudioDevice::Configure({"null", {}});
    }
    std::shared_ptr<Engine::AudioDevice> device = OpenAlAudioDevice::Open();
    if (!device) Engine::Debug::Log("sound: no OpenAL device opened; the game runs silent");
    return device;
}

}  // namespace Torvane::Frontend
