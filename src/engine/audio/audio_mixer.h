#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Engine {

class AudioMixer;

/// A bus of a mixer. Its volume, in decibels, attenuates every source routed to it and to
/// its child groups. Handed out as std::shared_ptr that keeps the whole mixer alive.
class AudioMixerGroup {
public:
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& name() const { return name_; }
    AudioMixer& audioMixer() const { return *mixer_; }
    /// Null for the master group.
    const AudioMixerGroup* parent() const { return parent_; }

    float volumeDb() const { return volumeDb_; }
    /// Linear gain of this group and its ancestors (product of 10^(dB/20); at or below
    /// AudioMixer::kMinDb a group is silent).
    float Gain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, std::string name, const AudioMixerGroup* parent)
        : mixer_(&mixer), parent_(parent), name_(std::move(name)) {}

    AudioMixer* mixer_;
    const AudioMixerGroup* parent_;
    std::string name_;
    float volumeDb_ = 0.0f;
};

/// A mixer: a tree of groups under "Master", and exposed parameters that drive a group's
/// volume in decibels. Main thread only; sources pick up changes in the next audio update.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float kMinDb = -80.0f;  // silent at or below
    static constexpr float kMaxDb = 20.0f;

    /// A mixer with its master group.
    static std::shared_ptr<AudioMixer> Create(std::string name);

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return name_; }
    std::shared_ptr<AudioMixerGroup> master();

    /// A new group under `parent` (null: under the master). Group names are unique within the
    /// mixer, and the parent must belong to this mixer (std::invalid_argument otherwise).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName,
                                              const std::shared_ptr<AudioMixerGroup>& parent = nullptr);
    /// Null when there is no group of that name.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view groupName);

    /// Exposes the volume of `group` (of this mixer) as parameter `parameter` (unique).
    void ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group);

    /// Sets an exposed parameter in decibels, clamped to kMinDb..kMaxDb. An unknown name or a
    /// non-finite value is logged as an error and changes nothing; the result says whether
    /// the value was taken.
    bool SetFloat(std::string_view parameter, float valueDb);
    /// The parameter's current value; false (value untouched) when it is not exposed.
    bool GetFloat(std::string_view parameter, float& valueDb) const;
    /// Back to the value the group had when the parameter was exposed.
    bool ClearFloat(std::string_view parameter);

private:
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
        float defaultDb;
    };

    explicit AudioMixer(std::string name);
    std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup* group);
    AudioMixerGroup* Owned(const std::shared_ptr<AudioMixerGroup>& group, const char* operation, const char* what);
    const Exposed* FindExposed(std::string_view parameter) const;

    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // master first, then in creation order
    std::vector<Exposed> exposed_;
};

}  // namespace Torvane::Engine
