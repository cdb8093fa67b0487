#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Torvane::Engine {

/// A call of a named handler at a normalised time (0 = start, 1 = end) of a clip.
struct AnimationEvent {
    float normalizedTime = 0.0f;
    std::string handler;
};

/// What a state plays: a named clip of `length` seconds, looping or not, with its events.
struct AnimationClip {
    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, bool looping = false, std::vector<AnimationEvent> clipEvents = {})
        : name(std::move(clipName)), length(clipLength), loop(looping), events(std::move(clipEvents)) {}

    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
};

/// One state of the machine. Its playback rate is the animator's speed times `speed` times
/// the float parameter `speedParameter` (when set).
struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
    std::string speedParameter;

    /// Multiplies the rate by a float parameter of the controller (declared before).
    AnimatorState& SpeedParameter(std::string parameter);
    AnimatorState& Speed(float multiplier);

private:
    friend class AnimatorController;
    class AnimatorController* owner_ = nullptr;
};

enum class AnimatorConditionMode {
    Trigger,  // the trigger is set; taking the transition resets it
    Greater,  // the float is above the threshold
    Less,     // the float is below the threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    std::string parameter;
    float threshold = 0.0f;
    std::size_t parameterIndex = 0;  // filled by the controller
};

/// A move from one state (or from any state) to another, taken at once when every condition
/// holds and, with an exit time, once the state has played that many normalised lengths.
struct AnimatorTransition {
    static constexpr std::size_t kAnyState = static_cast<std::size_t>(-1);

    std::size_t from = kAnyState;
    std::size_t to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;

    AnimatorTransition& OnTrigger(std::string_view trigger);
    AnimatorTransition& WhenGreater(std::string_view parameter, float threshold);
    AnimatorTransition& WhenLess(std::string_view parameter, float threshold);
    /// Normalised time of the state from which the transition may be taken (1 = the end of
    /// the first play of the clip).
    AnimatorTransition& AtExitTime(float normalizedTime = 1.0f);

private:
    friend class AnimatorController;
    class AnimatorController* owner_ = nullptr;
};

enum class AnimatorParameterType { Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;
};

/// The state machine of a template, defined in code and shared by every animator that uses
/// it. Define it completely before handing it to animators; its parts are immutable then.
/// Every definition error (an unknown state or parameter, a name used twice, a clip without
/// length, an event outside 0..1) throws std::invalid_argument naming the controller and the
/// part. A transition without conditions or exit time is taken as soon as its state is.
///
///     auto c = std::make_shared<AnimatorController>("Knight");
///     c->AddFloat("Speed");
///     c->AddState("Walk", {"walk", 0.8f, true}).SpeedParameter("Speed");
///     c->AddState("Attack", {"attack", 1.0f, false, {{0.5f, "AttackAnimCallback"}}});
///     c->AddTransition("Walk", "Attack").OnTrigger("Attack");
///     c->AddTransition("Attack", "Walk").AtExitTime(1.0f);
class AnimatorController {
public:
    explicit AnimatorController(std::string name);
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    const std::string& name() const { return name_; }

    AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);
    /// Triggers used by transitions are declared by them; this declares one up front.
    AnimatorController& AddTrigger(std::string name);

    /// The first state added is the default state unless SetDefaultState says otherwise.
    AnimatorState& AddState(std::string name, AnimationClip clip);
    void SetDefaultState(std::string_view name);

    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    /// A transition that can be taken from every state but its target.
    AnimatorTransition& AddAnyStateTransition(std::string_view to);

    std::size_t stateCount() const { return states_.size(); }
    const AnimatorState& state(std::size_t index) const { return states_.at(index); }
    /// Index of the named state, or none.
    std::optional<std::size_t> FindState(std::string_view name) const;
    std::size_t defaultState() const { return defaultState_; }

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    /// Index of the named parameter of that type, or none.
    std::optional<std::size_t> FindParameter(std::string_view name, AnimatorParameterType type) const;

    /// Transitions in declaration order: those from any state first, then the others.
    const std::deque<AnimatorTransition>& anyStateTransitions() const { return anyTransitions_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }

private:
    friend struct AnimatorState;
    friend struct AnimatorTransition;

    std::size_t RequireState(std::string_view name, std::string_view role) const;
    std::size_t DeclareParameter(std::string_view name, AnimatorParameterType type, float defaultValue);
    void AddCondition(AnimatorTransition& t, AnimatorConditionMode mode, std::string_view parameter, float threshold);
    [[noreturn]] void Fail(const std::string& what) const;

    std::string name_;
    std::deque<AnimatorState> states_;  // a deque keeps returned references valid
    std::deque<AnimatorTransition> transitions_;
    std::deque<AnimatorTransition> anyTransitions_;
    std::vector<AnimatorParameter> parameters_;
    std::size_t defaultState_ = 0;
};

}  // namespace Torvane::Engine
