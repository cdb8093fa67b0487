/*
 * Plays clips through OpenAL Soft, with one source per voice and one shared buffer per clip.
 * Configure may prepare the library's settings, Open then creates device and context, and the
 * voice calls work on that context after making it current. Play uploads a clip on first use and
 * makes the voice hold it; Update later frees buffers whose clip is held by the cache alone.
 * OpenAL errors during playback are logged and leave a voice silent, while Play and Apply throw on
 * an unknown voice.
 */
#include "frontend/openal_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/debug.h"

namespace Torvane::Frontend {

namespace {

using Engine::Debug;

// Shared by the whole process because OpenAL Soft's settings are too: Open sets the flag,
// Configure refuses once it is set, and both remove the folder.
struct ProcessState {
    bool openAlUsed = false;               // OpenAL Soft has read its settings
    std::filesystem::path configFolder;    // ours, removed once OpenAL has read it
};

ProcessState& Process() {
    static ProcessState state;
    return state;
}

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

// The list goes into the configuration file unescaped, so spaces, line breaks and capitals are
// refused: "null,wave" passes, "Null" does not. An empty list passes too and leaves the choice of
// driver to OpenAL Soft.
bool IsDriverList(std::string_view drivers) {
    return std::all_of(drivers.begin(), drivers.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ',' || c == '-' || c == '_';
    });
}

// OpenAL Soft's configuration reader cuts a line at '#', expands '$' and trims spaces.
bool FitsConfigLine(const std::string& value) {
    if (value.empty() || value.front() == ' ' || value.back() == ' ') return false;
    return value.find_first_of("\n\r#$") == std::string::npos;
}

std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvane-openal-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name when it is
    // returned. The exception on failure is caught in Configure.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    return pattern;
}

void RemoveConfigFolder() {
    auto& folder = Process().configFolder;
    if (folder.empty()) return;
    // Removal errors are dropped on purpose: a leftover temporary folder must not stop the sound
    // from opening.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    folder.clear();
}

}  // namespace

bool OpenAlAudioDevice::Configure(const OpenAlSettings& settings) {
    if (!IsDriverList(settings.drivers)) {
        Debug::LogError("OpenAlAudioDevice::Configure: \"{}\" is not a list of driver names", settings.drivers);
        return false;
    }
    const std::string wave = settings.waveFile.string();
    if (!wave.empty() && !FitsConfigLine(wave)) {
        Debug::LogError("OpenAlAudioDevice::Configure: wave file \"{}\" cannot be written into an OpenAL Soft "
                        "configuration (no line breaks, '#', '$' or surrounding spaces)",
                        wave);
        return false;
    }
    // This is a substring search, so a list such as "null,wave" needs a file as well.
    if (settings.drivers.find("wave") != std::string::npos && wave.empty()) {
        Debug::LogError("OpenAlAudioDevice::Configure: the wave driver needs a wave file");
        return false;
    }
    if (Process().openAlUsed) {
        Debug::LogError("OpenAlAudioDevice::Configure: OpenAL Soft is already in use in this process; its drivers "
                        "can no longer change (asked for \"{}\")",
                        settings.drivers);
        return false;
    }
    try {
        // A second Configure before the first Open replaces the earlier folder. The new one is
        // recorded as soon as it exists, so the catch block can remove it if writing fails.
        RemoveConfigFolder();
        const std::filesystem::path folder = MakeTempFolder();
        Process().configFolder = folder;
        const std::filesystem::path conf = folder / "alsoft.conf";
        std::ofstream out(conf);
        out << "[general]\n";
        if (!settings.drivers.empty()) out << "drivers = " << settings.drivers << "\n";
        if (!wave.empty()) out << "[wave]\nfile = " << wave << "\n";
        // Closing flushes the stream, so a write that fails only at that point still shows in the
        // test below.
        out.close();
        if (!out) throw std::runtime_error("cannot write " + conf.string());
        // The environment changes only after the file is complete, so a failed write leaves it as
        // it was. With an empty driver list, an ALSOFT_DRIVERS set from outside stays in force.
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        if (!settings.drivers.empty()) setenv("ALSOFT_DRIVERS", settings.drivers.c_str(), 1);
    } catch (const std::exception& e) {
        Debug::LogError("OpenAlAudioDevice::Configure: {}", e.what());
        RemoveConfigFolder();
        return false;
    }
    return true;
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const std::string& deviceName) {
    // Set before the attempt, so even an Open that fails rules out a later Configure.
    Process().openAlUsed = true;
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    // OpenAL Soft has read its configuration now; our copy is no longer needed.
    RemoveConfigFolder();
    if (!device) {
        Debug::LogError("OpenAL: cannot open audio device \"{}\"", deviceName.empty() ? "default" : deviceName);
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Until the object below exists nothing else owns the handles, so a failure here must release
    // them by hand, context before device.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        Debug::LogError("OpenAL: cannot create a context on \"{}\"", alcGetString(device, ALC_DEVICE_SPECIFIER));
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // Sources are not placed in space: what is heard is their gain, nothing else.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, 1.0f);
    std::string name = fmt::format("OpenAL: {}", alcGetString(device, ALC_DEVICE_SPECIFIER));
    // The constructor is private, which rules out make_unique. From here on the destructor owns
    // closing the context and device.
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context, std::move(name)));
}

OpenAlAudioDevice::OpenAlAudioDevice(void* device, void* context, std::string deviceName)
    : device_(device), context_(context), deviceName_(std::move(deviceName)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // The calls below act on the current context, so it must be this one. Sources go before
    // buffers because OpenAL refuses to delete a buffer that is still attached to a source.
    MakeCurrent();
    for (Voice& v : voices_) {
        if (v.source == 0) continue;
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (Buffer& b : buffers_) alDeleteBuffers(1, &b.buffer);
    Check("closing");
    // A context should not be current while it is destroyed, and the device can close only after
    // its context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context_));
    alcCloseDevice(AsDevice(device_));
}

// The current context is process-wide, so another device object may have changed it since the last
// call.
void OpenAlAudioDevice::MakeCurrent() const {
    if (alcGetCurrentContext() != AsContext(context_)) alcMakeContextCurrent(AsContext(context_));
}

// OpenAL keeps the first error until it is read, so a failure reported here may come from any call
// since the previous Check, not just the last one.
bool OpenAlAudioDevice::Check(const char* operation) const {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    Debug::LogError("OpenAL ({}): {} failed: {}", deviceName_, operation, alGetString(error));
    return false;
}

// The pointer goes into voices_, so it is good only until a voice is created or destroyed.
OpenAlAudioDevice::Voice* OpenAlAudioDevice::FindVoice(Engine::VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

const OpenAlAudioDevice::Voice* OpenAlAudioDevice::FindVoice(Engine::VoiceId voice) const {
    return const_cast<OpenAlAudioDevice*>(this)->FindVoice(voice);
}

Engine::VoiceId OpenAlAudioDevice::CreateVoice() {
    MakeCurrent();
    Voice v;
    // Ids count up from 1 and are not reused, so an old id cannot reach a newer voice.
    v.id = next_++;
    alGenSources(1, &v.source);
    if (!Check("creating a source")) {
        v.source = 0;  // this voice stays mute; the game goes on
    } else {
        // Relative to the listener, the origin is the listener's own position, so the sound does
        // not pan.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void OpenAlAudioDevice::DestroyVoice(Engine::VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    // An unknown voice is ignored here, as in Stop, so destroying one twice does no harm.
    if (it == voices_.end()) return;
    if (it->source != 0) {
        MakeCurrent();
        alSourceStop(it->source);
        alSourcei(it->source, AL_BUFFER, 0);
        alDeleteSources(1, &it->source);
        Check("deleting a source");
    }
    voices_.erase(it);
}

std::uint32_t OpenAlAudioDevice::BufferFor(const std::shared_ptr<const Engine::AudioClip>& clip) {
    // Clips are matched by pointer, not by content: two clip objects with equal samples get two
    // buffers.
    for (const Buffer& b : buffers_)
        if (b.clip == clip) return b.buffer;
    std::vector<ALshort> pcm(clip->data().size());
    std::transform(clip->data().begin(), clip->data().end(), pcm.begin(), [](float s) {
        // Clamping comes first so loud samples cannot overflow 16 bits: 1.5 becomes 32767, 0.5
        // becomes 16384 and -1.0 becomes -32767.
        return static_cast<ALshort>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (!Check("creating a buffer")) return 0;
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip->frequency());
    if (!Check(fmt::format("uploading clip \"{}\"", clip->name()).c_str())) {
        // A failed upload is not cached, so the next Play of this clip tries again.
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.push_back(Buffer{clip, buffer});
    return buffer;
}

void OpenAlAudioDevice::SetSourceSettings(std::uint32_t source, const Engine::VoiceSettings& settings) {
    // OpenAL rejects a negative gain, so it is raised to 0, which is silence.
    alSourcef(source, AL_GAIN, std::max(settings.gain, 0.0f));
    alSourcef(source, AL_PITCH, settings.pitch);
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioDevice::Play(Engine::VoiceId voice, std::shared_ptr<const Engine::AudioClip> clip,
                             const Engine::VoiceSettings& settings, double offsetSeconds) {
    Voice* v = FindVoice(voice);
    if (!v) throw std::invalid_argument(fmt::format("OpenAlAudioDevice.Play: unknown voice {}", voice));
    if (!clip) throw std::invalid_argument(fmt::format("OpenAlAudioDevice.Play: voice {} was given no clip", voice));
    // A mute voice or an empty clip ends here, so the fmod below is not given an empty clip's
    // length.
    if (v->source == 0 || clip->samples() == 0) return;
    MakeCurrent();
    // OpenAL refuses to change the buffer of a playing source, so it is stopped first. If the
    // upload then fails, the voice stays silent.
    alSourceStop(v->source);
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) return;
    // Holding the clip keeps its use count above 1, so Update cannot delete the buffer while this
    // source has it attached.
    v->clip = std::move(clip);
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    SetSourceSettings(v->source, settings);
    const double length = v->clip->lengthSeconds();
    // An offset past the end wraps: 7.5 seconds into a 3 second clip starts at 1.5. Zero or
    // negative offsets start at the beginning.
    const double offset = offsetSeconds > 0.0 ? std::fmod(offsetSeconds, length) : 0.0;
    alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    alSourcePlay(v->source);
    Check(fmt::format("playing clip \"{}\"", v->clip->name()).c_str());
}

void OpenAlAudioDevice::Stop(Engine::VoiceId voice) {
    Voice* v = FindVoice(voice);
    if (!v || v->source == 0) return;
    MakeCurrent();
    // The clip and buffer stay attached after a stop, so the buffer remains cached until the voice
    // plays another clip or is destroyed.
    alSourceStop(v->source);
    Check("stopping a source");
}

void OpenAlAudioDevice::Apply(Engine::VoiceId voice, const Engine::VoiceSettings& settings) {
    Voice* v = FindVoice(voice);
    if (!v) throw std::invalid_argument(fmt::format("OpenAlAudioDevice.Apply: unknown voice {}", voice));
    if (v->source == 0) return;
    MakeCurrent();
    SetSourceSettings(v->source, settings);
    Check("changing a source");
}

bool OpenAlAudioDevice::IsPlaying(Engine::VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    if (!v || v->source == 0) return false;
    MakeCurrent();
    // Starting from AL_STOPPED makes a failed query read as not playing; a paused source counts as
    // not playing too.
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

double OpenAlAudioDevice::Position(Engine::VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    if (!v || v->source == 0) return 0.0;
    MakeCurrent();
    ALfloat seconds = 0.0f;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioDevice::Update(float) {
    // A clip held only by this cache is gone for good: no voice plays it (voices hold
    // theirs) and no one can hand it in again.
    if (std::none_of(buffers_.begin(), buffers_.end(), [](const Buffer& b) { return b.clip.use_count() == 1; }))
        return;
    // Most frames should have nothing to release, and the test above spares them the context
    // switch.
    MakeCurrent();
    std::erase_if(buffers_, [](Buffer& b) {
        if (b.clip.use_count() != 1) return false;
        // A count of 1 means no voice holds the clip, so no source has this buffer attached and
        // OpenAL will accept the deletion.
        alDeleteBuffers(1, &b.buffer);
        return true;
    });
    Check("releasing buffers");
}

}  // namespace Torvane::Frontend
