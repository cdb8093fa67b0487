#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"

namespace Torvane::Engine {

/// A named animation of a skeleton and its length in seconds.
struct SkeletonAnimation {
    std::string name;
    float duration = 1.0f;
};

/// What one track plays.
struct TrackEntry {
    std::string animation;
    bool loop = false;
    float duration = 0.0f;
    float trackTime = 0.0f;  // seconds since it was set, growing past the end

    /// Time within the animation: wraps when looping, stops at the end otherwise.
    float animationTime() const;
    /// A non-looping animation that reached its end.
    bool IsComplete() const { return !loop && trackTime >= duration; }
};

/// Stand-in for a 2D skeletal animation runtime on UI characters: it knows the skeleton's
/// animations by name and keeps, per track, what plays and for how long, so the front end can
/// pose the character and game code can sequence it. Tracks advance in frame step 8 by the
/// scaled frame time times `timeScale` while the component is active and enabled.
class SkeletonGraphic : public Behaviour {
public:
    static constexpr int kMaxTracks = 8;

    SkeletonGraphic() = default;
    ~SkeletonGraphic() override;

    /// The skeleton's animations; replaces the previous set and clears every track.
    /// Durations must be positive and names unique (else std::invalid_argument).
    void SetSkeletonData(std::vector<SkeletonAnimation> animations);
    const std::vector<SkeletonAnimation>& animations() const { return animations_; }
    bool HasAnimation(std::string_view name) const;

    /// Plays `name` on `track` from its start. An unknown name or a track outside
    /// 0..kMaxTracks-1 logs an error naming it and leaves the tracks as they were (null).
    /// The entry stays valid while this component lives; it shows the track's next animation
    /// once another is set.
    const TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    /// The entry of a track, or null when it plays nothing.
    const TrackEntry* GetCurrent(int track) const;
    /// Name of what the track plays, or empty.
    std::string_view currentAnimation(int track = 0) const;
    void ClearTrack(int track);
    void ClearTracks();

    /// Puts the skeleton back into its rest pose; tracks keep playing and pose it again at
    /// the next step.
    void SetToSetupPose();
    /// True from SetToSetupPose until a track next poses the skeleton.
    bool isInSetupPose() const { return setupPose_; }

    float timeScale = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    static void StepAll();
    static void ResetAll();
    void Step(float dt);
    const SkeletonAnimation* Find(std::string_view name) const;

    struct Track {
        bool active = false;
        TrackEntry entry;
    };
    std::vector<SkeletonAnimation> animations_;
    std::vector<Track> tracks_;
    bool setupPose_ = true;
    std::size_t slot_ = static_cast<std::size_t>(-1);
};

}  // namespace Torvane::Engine
