/*
 * Builds a tree of volume groups and computes the linear gain a source gets from its place in it.
 * The mixer owns its groups and never removes one, so the raw parent and group pointers stay valid
 * as long as the mixer lives. Exposed parameters are names bound to a group: SetFloat and
 * ClearFloat write that group's decibel value, and Gain reads it on its next call.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/core/debug.h"

namespace Torvane::Engine {

// Walks up to the master and multiplies the gains: a group at -20 dB under a parent at -20 dB
// gives 0.1 * 0.1 = 0.01.
float AudioMixerGroup::Gain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent_) {
        // Without this cutoff -80 dB would still give a gain of 0.0001, and one silent ancestor
        // must mute the whole branch.
        if (g->volumeDb_ <= AudioMixer::kMinDb) return 0.0f;
        gain *= std::pow(10.0f, g->volumeDb_ / 20.0f);
    }
    return gain;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master", nullptr)));
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    // The mixer has to be owned by a shared_ptr, because Share calls shared_from_this.
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup* group) {
    // Aliasing: whoever holds a group keeps its mixer (and so the group) alive.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::master() { return Share(groups_.front().get()); }

// Checks that a group passed in is not null and belongs to this mixer, and returns the raw
// pointer; operation and what only shape the error text.
AudioMixerGroup* AudioMixer::Owned(const std::shared_ptr<AudioMixerGroup>& group, const char* operation,
                                   const char* what) {
    if (!group) throw std::invalid_argument(fmt::format("AudioMixer \"{}\".{}: {} is null", name_, operation, what));
    if (group->mixer_ != this)
        throw std::invalid_argument(fmt::format("AudioMixer \"{}\".{}: {} \"{}\" belongs to mixer \"{}\"", name_,
                                                operation, what, group->name(), group->mixer_->name()));
    return group.get();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName,
                                                      const std::shared_ptr<AudioMixerGroup>& parent) {
    AudioMixerGroup* under = parent ? Owned(parent, "AddGroup", "parent") : groups_.front().get();
    if (groupName.empty()) throw std::invalid_argument(fmt::format("AudioMixer \"{}\".AddGroup: empty name", name_));
    // The master is in the same list, so "Master" is refused as well.
    if (FindGroup(groupName))
        throw std::invalid_argument(
            fmt::format("AudioMixer \"{}\".AddGroup: group \"{}\" already exists", name_, groupName));
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(groupName), under)));
    return Share(groups_.back().get());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view groupName) {
    for (auto& g : groups_)
        if (g->name() == groupName) return Share(g.get());
    return nullptr;
}

void AudioMixer::ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group) {
    AudioMixerGroup* target = Owned(group, "ExposeVolume", "group");
    if (parameter.empty())
        throw std::invalid_argument(fmt::format("AudioMixer \"{}\".ExposeVolume: empty parameter name", name_));
    if (FindExposed(parameter))
        throw std::invalid_argument(
            fmt::format("AudioMixer \"{}\".ExposeVolume: parameter \"{}\" is already exposed", name_, parameter));
    // The current volume is stored as the default that ClearFloat restores, so set the group's
    // starting level before exposing it again under another name.
    exposed_.push_back(Exposed{std::move(parameter), target, target->volumeDb_});
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
    for (const auto& e : exposed_)
        if (e.name == parameter) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float valueDb) {
    const Exposed* e = FindExposed(parameter);
    if (!e) {
        Debug::LogError("AudioMixer \"{}\": no exposed parameter \"{}\"", name_, parameter);
        return false;
    }
    if (!std::isfinite(valueDb)) {
        Debug::LogError("AudioMixer \"{}\": parameter \"{}\" cannot be set to {}", name_, parameter, valueDb);
        return false;
    }
    // A value of 35 is stored as 20, and -200 as -80, which Gain treats as silent.
    e->group->volumeDb_ = std::clamp(valueDb, kMinDb, kMaxDb);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& valueDb) const {
    const Exposed* e = FindExposed(parameter);
    if (!e) return false;
    valueDb = e->group->volumeDb_;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    const Exposed* e = FindExposed(parameter);
    if (!e) return false;
    e->group->volumeDb_ = e->defaultDb;
    return true;
}

}  // namespace Torvane::Engine
