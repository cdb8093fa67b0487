#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/delegate.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {

class GameObject;
class Transform;

/// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
};

/// A handle to a running tween: a transform's position, local position or scale, or a float
/// handed to a setter, moved to a target value over `duration` seconds with an easing (default
/// OutQuad). Tweens advance in frame step 8 (SystemOrder::Tweens), in creation order, on
/// scaled time unless SetUpdate(true). A tween starts from the value its target has when it
/// starts (after its delay); at the end the target holds exactly the end value, then
/// OnComplete is called and the tween is gone. A tween of a destroyed transform, or linked to
/// a destroyed object, is killed without completing. The handle is a small value; once the
/// tween has ended or been killed every call on it does nothing.
///
///     Tween::Move(camera.transform(), goal, 1.5f).OnComplete(Delegate<void()>(this, &Step::Complete));
class Tween {
public:
    Tween() = default;

    /// Duration in seconds, finite and not negative (else std::invalid_argument); 0 ends at
    /// the next step.
    static Tween Move(Transform& target, Vector3 to, float duration);
    static Tween LocalMove(Transform& target, Vector3 to, float duration);
    static Tween Scale(Transform& target, Vector3 to, float duration);
    /// Calls `setter` with values from `from` to `to`; the setter must not be missing.
    static Tween Float(float from, float to, float duration, Delegate<void(float)> setter);

    /// The curve at progress t (clamped to 0..1).
    static float Evaluate(Ease ease, float t);
    /// Kills every tween of that transform; returns how many.
    static int KillAll(const Transform& target, bool complete = false);
    /// Tweens running or waiting on their delay.
    static std::size_t activeCount();

    Tween& SetEase(Ease ease);
    /// Seconds to wait before starting (finite, not negative).
    Tween& SetDelay(float seconds);
    /// With true the tween runs on unscaled time, so it moves while the game is paused.
    Tween& SetUpdate(bool ignoreTimeScale);
    /// Kills the tween when that object is destroyed (for float tweens whose setter uses it).
    Tween& SetLink(const GameObject& owner);
    /// Replaces the completion handler.
    Tween& OnComplete(Delegate<void()> handler);

    /// Stops the tween. With `complete` the target jumps to the end value and OnComplete runs.
    void Kill(bool complete = false);

    bool IsActive() const;
    /// Seconds played since it started (the delay not counted).
    float Elapsed() const;
    float duration() const;

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class AnimationSystem;
    static void StepAll();
    static void ResetAll();
    static Tween Create(int kind, Transform* target, Vector3 to3, float from, float to, float duration,
                        Delegate<void(float)> setter);

    std::uint32_t slot_ = 0;  // slot + 1; 0 is the empty handle
    std::uint32_t generation_ = 0;
};

}  // namespace Torvane::Engine
