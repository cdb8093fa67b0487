#pragma once

#include <memory>

namespace Torvane::Engine {
class AnimatorController;
}

namespace Torvane::Content {

/// The state machine every unit template plays. Its parameter and event names bind: the
/// unit's animation controller sets "Attack", "Kill", "Speed", "AttackSpeed" and
/// "WalkAnimationSpeed", and the attack clip calls "AttackAnimCallback" at its hit and
/// "AttackAnimEndCallback" at its end, so one attack lasts the clip's length divided by the
/// AttackSpeed stat. States: "Idle" (default), "Walk", "Attack", "Death".
class UnitAnimatorControllers {
public:
    static constexpr float kAttackClipLength = 1.0f;  // seconds at AttackSpeed 1
    static constexpr float kWalkThreshold = 0.1f;     // "Speed" above which the unit walks

    /// The controller whose attack clip hits at `hitTime` (normalised, 0 < hitTime < 1).
    /// Shared: one instance per hit time. Throws std::invalid_argument outside (0, 1).
    static std::shared_ptr<const Engine::AnimatorController> For(float hitTime);
};

}  // namespace Torvane::Content
