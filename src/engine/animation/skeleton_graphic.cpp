/*
 * Keeps clocks for named skeleton animations on a fixed range of tracks, without posing anything
 * itself. SetSkeletonData supplies the names and lengths, SetAnimation copies one of them into a
 * track, and StepAll advances the active tracks of enabled components in the registry. Readers
 * turn the growing trackTime into a position through animationTime. Clearing a track only switches
 * it off, so its storage and the pointers handed out survive.
 */
#include "engine/animation/skeleton_graphic.h"

#include <cmath>
#include <stdexcept>

#include "engine/animation/animation_system.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"

namespace Torvane::Engine {

namespace {
ComponentRegistry<SkeletonGraphic>& Registry() {
    // Never destroyed: components that outlive main's statics still leave it safely.
    static auto* registry = new ComponentRegistry<SkeletonGraphic>();
    return *registry;
}
}  // namespace

float TrackEntry::animationTime() const {
    // Covers a default entry, whose duration of 0 would make fmod return NaN. With a duration of 2
    // and a trackTime of 5, a looping entry gives 1 and a non-looping one gives 2.
    if (duration <= 0.0f) return 0.0f;
    if (!loop) return trackTime < duration ? trackTime : duration;
    return std::fmod(trackTime, duration);
}

SkeletonGraphic::~SkeletonGraphic() { Registry().Remove(slot_); }

void SkeletonGraphic::StepAll() {
    const float dt = Time::deltaTime();
    Registry().Step([](SkeletonGraphic& g) -> std::size_t& { return g.slot_; },
                    [dt](SkeletonGraphic& g) {
                        if (g.isActiveAndEnabled()) g.Step(dt);
                    });
}

void SkeletonGraphic::ResetAll() {
    Registry().Clear([](SkeletonGraphic& g) -> std::size_t& { return g.slot_; });
}

void SkeletonGraphic::OnEnable() {
    AnimationSystem::EnsureRegistered();
    Registry().Add(*this, slot_);
}

void SkeletonGraphic::OnDisable() { Registry().Remove(slot_); }

void SkeletonGraphic::SetSkeletonData(std::vector<SkeletonAnimation> animations) {
    // The whole list is checked before anything is assigned, so a throw leaves the old animations
    // and tracks as they were.
    for (std::size_t i = 0; i < animations.size(); ++i) {
        const SkeletonAnimation& a = animations[i];
        if (a.name.empty()) throw std::invalid_argument("SkeletonGraphic.SetSkeletonData: an animation name is empty");
        if (!std::isfinite(a.duration) || a.duration <= 0.0f)
            throw std::invalid_argument(fmt::format(
                "SkeletonGraphic.SetSkeletonData: animation \"{}\" must have a positive duration, got {}", a.name, a.duration));
        for (std::size_t j = 0; j < i; ++j)
            if (animations[j].name == a.name)
                throw std::invalid_argument(
                    fmt::format("SkeletonGraphic.SetSkeletonData: animation \"{}\" is listed twice", a.name));
    }
    animations_ = std::move(animations);
    ClearTracks();
}

// The pointer aims into animations_ and goes stale with the next SetSkeletonData, so SetAnimation
// copies the name and duration.
const SkeletonAnimation* SkeletonGraphic::Find(std::string_view name) const {
    for (const SkeletonAnimation& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

bool SkeletonGraphic::HasAnimation(std::string_view name) const { return Find(name) != nullptr; }

const TrackEntry* SkeletonGraphic::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0 || track >= kMaxTracks) {
        Debug::LogError("SkeletonGraphic on '{}': track {} is outside 0..{}", this->name(), track, kMaxTracks - 1);
        return nullptr;
    }
    const SkeletonAnimation* a = Find(name);
    if (!a) {
        Debug::LogError("SkeletonGraphic on '{}': animation \"{}\" not found", this->name(), name);
        return nullptr;
    }
    // Reserved once, so entries handed out never move.
    if (tracks_.capacity() < kMaxTracks) tracks_.reserve(kMaxTracks);
    // Setting track 3 first creates tracks 0 to 3, with 0 to 2 inactive.
    if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(static_cast<std::size_t>(track) + 1);
    Track& t = tracks_[static_cast<std::size_t>(track)];
    t.active = true;
    t.entry = TrackEntry{a->name, loop, a->duration, 0.0f};
    return &t.entry;
}

const TrackEntry* SkeletonGraphic::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    const Track& t = tracks_[static_cast<std::size_t>(track)];
    return t.active ? &t.entry : nullptr;
}

std::string_view SkeletonGraphic::currentAnimation(int track) const {
    const TrackEntry* e = GetCurrent(track);
    // The view points at the entry's own string, so it must not be kept past the next SetAnimation
    // on this track.
    return e ? std::string_view(e->animation) : std::string_view();
}

void SkeletonGraphic::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    tracks_[static_cast<std::size_t>(track)].active = false;
}

void SkeletonGraphic::ClearTracks() {
    for (Track& t : tracks_) t.active = false;
}

void SkeletonGraphic::SetToSetupPose() { setupPose_ = true; }

void SkeletonGraphic::Step(float dt) {
    const float advance = dt * timeScale;
    for (Track& t : tracks_) {
        if (!t.active) continue;
        // An active track ends the setup pose even when no time passes; with no active track the
        // pose holds.
        setupPose_ = false;
        // A zero or negative timeScale holds the clock and never rewinds it. Non-looping tracks
        // run on past their end and stay active until cleared.
        if (advance > 0.0f && std::isfinite(advance)) t.entry.trackTime += advance;
    }
}

}  // namespace Torvane::Engine
