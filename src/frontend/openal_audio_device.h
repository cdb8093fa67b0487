#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.h"

namespace Torvane::Frontend {

/// How OpenAL Soft is set up for this process.
struct OpenAlSettings {
    /// OpenAL Soft backends to use (ALSOFT_DRIVERS), e.g. "null" where no sound card
    /// exists, "wave" to capture to a file; empty leaves OpenAL Soft's own choice.
    std::string drivers;
    /// With the "wave" driver: the file the output is written to (in real time).
    std::filesystem::path waveFile;
};

/// The game's sound, through OpenAL Soft. Each voice is one OpenAL source; clips are
/// uploaded once as 16-bit buffers and dropped when no one holds the clip any more.
class OpenAlAudioDevice : public Engine::AudioDevice {
public:
    /// Chooses OpenAL Soft's backends: writes an alsoft.conf into a fresh temporary folder
    /// and points ALSOFT_CONF (and ALSOFT_DRIVERS) at it. OpenAL Soft reads its settings
    /// once, at its first use in the process, so this must come before the first Open; later
    /// it logs an error and returns false, as it does for a wave file name it cannot write
    /// into a configuration line.
    static bool Configure(const OpenAlSettings& settings);

    /// Opens the named output (empty: the default one) with a context of its own. Logs an
    /// error and returns null when OpenAL has no such device (no sound card and no "null"
    /// driver, for instance).
    static std::unique_ptr<OpenAlAudioDevice> Open(const std::string& deviceName = {});

    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    std::string_view name() const override { return deviceName_; }
    Engine::VoiceId CreateVoice() override;
    void DestroyVoice(Engine::VoiceId voice) override;
    void Play(Engine::VoiceId voice, std::shared_ptr<const Engine::AudioClip> clip,
              const Engine::VoiceSettings& settings, double offsetSeconds) override;
    void Stop(Engine::VoiceId voice) override;
    void Apply(Engine::VoiceId voice, const Engine::VoiceSettings& settings) override;
    bool IsPlaying(Engine::VoiceId voice) const override;
    double Position(Engine::VoiceId voice) const override;
    /// Releases the buffers of clips nobody holds any more.
    void Update(float unscaledDt) override;

    /// Clips uploaded right now.
    std::size_t bufferCount() const { return buffers_.size(); }

private:
    struct Voice {
        Engine::VoiceId id = 0;
        std::uint32_t source = 0;  // OpenAL source name; 0 when OpenAL had none to give
        std::shared_ptr<const Engine::AudioClip> clip;
    };
    struct Buffer {
        std::shared_ptr<const Engine::AudioClip> clip;
        std::uint32_t buffer = 0;
    };

    OpenAlAudioDevice(void* device, void* context, std::string deviceName);
    Voice* FindVoice(Engine::VoiceId voice);
    const Voice* FindVoice(Engine::VoiceId voice) const;
    std::uint32_t BufferFor(const std::shared_ptr<const Engine::AudioClip>& clip);
    void MakeCurrent() const;
    void SetSourceSettings(std::uint32_t source, const Engine::VoiceSettings& settings);
    bool Check(const char* operation) const;

    void* device_;   // ALCdevice*
    void* context_;  // ALCcontext*
    std::string deviceName_;
    std::vector<Voice> voices_;  // in creation order
    std::vector<Buffer> buffers_;
    Engine::VoiceId next_ = 1;
};

}  // namespace Torvane::Frontend
