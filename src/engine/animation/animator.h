#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/behaviour.h"
#include "engine/core/delegate.h"
#include "engine/core/event.h"

namespace Torvane::Engine {

/// Where the animator is in its current state.
struct AnimatorStateInfo {
    std::string_view name;  // the state's name; empty without a controller
    /// Lengths played since the state began: 2.25 is a quarter into the third loop. A clip
    /// that does not loop stops at 1.
    double normalizedTime = 0.0;
    float length = 0.0f;  // clip length in seconds
    bool loop = false;
    float speed = 0.0f;  // current playback rate: animator speed x state speed x its parameter

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

/// Plays an AnimatorController on its object. Stepped in frame step 8 with the scaled frame
/// time: it takes at most one transition, then advances the state's clip and calls the
/// handlers of the clip events it passed, once per loop each, in time order (a long frame
/// that spans several loops calls them once per loop). Nothing advances, transitions
/// included, while `speed` is 0, the time scale is 0, or the animator is disabled or inactive.
///
/// Handlers are bound by name, usually by the template: BindEvent("AttackAnimCallback",
/// Delegate<void()>(&ctrl, &UnitAnimationController::AttackAnimCallback)). An event whose
/// name nobody bound logs an error naming it (once per animator and name) and is skipped.
/// A trigger the controller does not use, an unknown float and a call without controller log
/// an error naming them (once per animator and name) and change nothing; GetFloat then reads 0.
///
/// Becoming enabled (again) enters the default state from its start and clears pending
/// triggers, so a pooled object starts fresh; float values are kept.
class Animator : public Behaviour {
public:
    Animator() = default;
    ~Animator() override;

    /// Sets the state machine (null: none), resets every parameter to its default and enters
    /// the default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    float speed() const { return speed_; }
    /// 0 freezes the animator; negative or non-finite values are refused with an error.
    void SetSpeed(float speed);

    /// Jumps to a state at a normalised time (0..1 of its clip). Events at the start time are
    /// called by the next step. An unknown state logs an error and changes nothing.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    /// Back to the default state with default parameters.
    void Rebind();

    AnimatorStateInfo GetCurrentStateInfo() const;
    /// The current state's name, or empty.
    std::string_view currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }

    /// Adds a handler for events of that name; several handlers of one name are called in
    /// binding order. Handlers of destroyed receivers are skipped.
    void BindEvent(std::string_view handlerName, Delegate<void()> handler);
    /// Removes the first equal handler of that name; false when there is none.
    bool UnbindEvent(std::string_view handlerName, const Delegate<void()>& handler);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    static void StepAll();
    static void ResetAll();
    void Step(float dt);
    bool TakeTransition();
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Enter(std::size_t state, double normalizedTime);
    void FireEvents(const AnimatorState& state, double from, double to, bool includeFrom);
    void CallHandler(const AnimatorState& state, const std::string& handler);
    float StateRate(const AnimatorState& state) const;
    const AnimatorState* CurrentState() const;
    std::size_t ParameterIndex(std::string_view name, AnimatorParameterType type, std::string_view use) const;
    void ReportOnce(std::string_view key, const std::string& message) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // per parameter: float value, or 1 for a set trigger
    std::size_t state_ = 0;
    double stateTime_ = 0.0;   // seconds of clip played in this state (clip time x loops)
    bool freshState_ = true;   // no step since the state was entered: events at its start time are due
    std::uint64_t entries_ = 0;  // moves on at every state entry, so handlers that change state stop a pass
    float speed_ = 1.0f;
    std::vector<std::pair<std::string, Event<>>> handlers_;
    mutable std::vector<std::string> reported_;
    std::size_t slot_ = static_cast<std::size_t>(-1);
};

}  // namespace Torvane::Engine
