/*
 * Builds and checks the state machine that animators play. Chained calls add parameters, states
 * and transitions, and transitions store indices instead of names, so states must be added before
 * transitions name them and floats before conditions use them; a trigger is declared by its first
 * use. Refused declarations throw std::invalid_argument, with the controller's name when they go
 * through Fail. States and transitions made here point back to their controller, which their own
 * setters use for lookups and errors.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace Torvane::Engine {

namespace {
const char* TypeName(AnimatorParameterType type) {
    return type == AnimatorParameterType::Float ? "float" : "trigger";
}
}  // namespace

AnimatorState& AnimatorState::SpeedParameter(std::string parameter) {
    // Checked only for a state that belongs to a controller, where AddFloat has to come first.
    // Animator::StateRate leaves the rate unchanged when it finds no such float.
    if (owner_ && !owner_->FindParameter(parameter, AnimatorParameterType::Float))
        owner_->Fail(fmt::format("state \"{}\": speed parameter \"{}\" is not a declared float", name, parameter));
    speedParameter = std::move(parameter);
    return *this;
}

AnimatorState& AnimatorState::Speed(float multiplier) {
    if (!std::isfinite(multiplier) || multiplier < 0.0f) {
        // With an owner, Fail throws here and names the controller and state; the plain throw
        // below serves a state without one.
        if (owner_) owner_->Fail(fmt::format("state \"{}\": speed must be finite and not negative, got {}", name, multiplier));
        throw std::invalid_argument("AnimatorState: speed must be finite and not negative");
    }
    speed = multiplier;
    return *this;
}

AnimatorTransition& AnimatorTransition::OnTrigger(std::string_view trigger) {
    owner_->AddCondition(*this, AnimatorConditionMode::Trigger, trigger, 0.0f);
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenGreater(std::string_view parameter, float threshold) {
    owner_->AddCondition(*this, AnimatorConditionMode::Greater, parameter, threshold);
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenLess(std::string_view parameter, float threshold) {
    owner_->AddCondition(*this, AnimatorConditionMode::Less, parameter, threshold);
    return *this;
}

AnimatorTransition& AnimatorTransition::AtExitTime(float normalizedTime) {
    // Values above 1 are accepted, because the played length of a looping state goes past 1.
    if (!std::isfinite(normalizedTime) || normalizedTime < 0.0f)
        owner_->Fail(fmt::format("transition to \"{}\": exit time must be finite and not negative, got {}",
                                 owner_->state(to).name, normalizedTime));
    exitTime = normalizedTime;
    return *this;
}

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

// Always throws; RequireState relies on that and ends with this call instead of a return.
void AnimatorController::Fail(const std::string& what) const {
    throw std::invalid_argument(fmt::format("AnimatorController \"{}\": {}", name_, what));
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    if (!std::isfinite(defaultValue))
        Fail(fmt::format("float \"{}\": default value must be finite", name));
    DeclareParameter(name, AnimatorParameterType::Float, defaultValue);
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    DeclareParameter(name, AnimatorParameterType::Trigger, 0.0f);
    return *this;
}

// Returns the index of the new or already declared parameter. AddTrigger("Hit") followed by
// OnTrigger("Hit") gives the same index twice, so both mean one value; a repeated float or a name
// of the other type fails.
std::size_t AnimatorController::DeclareParameter(std::string_view name, AnimatorParameterType type,
                                                 float defaultValue) {
    if (name.empty()) Fail("a parameter name is empty");
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name != name) continue;
        if (parameters_[i].type != type)
            Fail(fmt::format("parameter \"{}\" is a {}, not a {}", name, TypeName(parameters_[i].type), TypeName(type)));
        if (type == AnimatorParameterType::Float) Fail(fmt::format("float \"{}\" is declared twice", name));
        return i;  // a trigger may be named by several transitions
    }
    // Parameters are only appended, so indices held by conditions stay valid. An animator sizes
    // its values in Rebind, so one added after that has no value there.
    parameters_.push_back(AnimatorParameter{std::string(name), type, defaultValue});
    return parameters_.size() - 1;
}

AnimatorState& AnimatorController::AddState(std::string name, AnimationClip clip) {
    if (name.empty()) Fail("a state name is empty");
    if (FindState(name)) Fail(fmt::format("state \"{}\" is declared twice", name));
    // Animator divides by this length to get normalised times and loop numbers, so 0 has to be
    // refused here.
    if (!std::isfinite(clip.length) || clip.length <= 0.0f)
        Fail(fmt::format("state \"{}\": clip \"{}\" must have a positive length, got {}", name, clip.name, clip.length));
    for (const AnimationEvent& e : clip.events) {
        if (!std::isfinite(e.normalizedTime) || e.normalizedTime < 0.0f || e.normalizedTime > 1.0f)
            Fail(fmt::format("state \"{}\": event \"{}\" must lie at a normalised time in 0..1, got {}", name,
                             e.handler, e.normalizedTime));
        if (e.handler.empty()) Fail(fmt::format("state \"{}\": an event has no handler name", name));
    }
    // Events fire in time order; equal times keep their declared order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.normalizedTime < b.normalizedTime; });
    // Appended after all checks, so a refused state leaves the controller as it was.
    AnimatorState& s = states_.emplace_back();
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.owner_ = this;
    return s;
}

void AnimatorController::SetDefaultState(std::string_view name) { defaultState_ = RequireState(name, "default state"); }

// The role goes into the message, so the error tells a wrong source from a wrong target.
std::size_t AnimatorController::RequireState(std::string_view name, std::string_view role) const {
    if (auto index = FindState(name)) return *index;
    Fail(fmt::format("{} \"{}\" is not a state", role, name));
}

// Both names are resolved before anything is appended, so a wrong one leaves no half-built
// transition. Order of declaration matters: the animator takes the first that holds.
AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    const std::size_t source = RequireState(from, "transition source");
    const std::size_t target = RequireState(to, "transition target");
    AnimatorTransition& t = transitions_.emplace_back();
    t.from = source;
    t.to = target;
    t.owner_ = this;
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    const std::size_t target = RequireState(to, "transition target");
    AnimatorTransition& t = anyTransitions_.emplace_back();
    // The animator reads this list separately and does not compare `from` there; the value only
    // marks that there is no single source.
    t.from = AnimatorTransition::kAnyState;
    t.to = target;
    t.owner_ = this;
    return t;
}

void AnimatorController::AddCondition(AnimatorTransition& t, AnimatorConditionMode mode, std::string_view parameter,
                                      float threshold) {
    AnimatorCondition c;
    c.mode = mode;
    c.parameter = std::string(parameter);
    c.threshold = threshold;
    if (mode == AnimatorConditionMode::Trigger) {
        // Declares the trigger if it is new. Floats are only looked up, since their default value
        // has to come from AddFloat.
        c.parameterIndex = DeclareParameter(parameter, AnimatorParameterType::Trigger, 0.0f);
    } else {
        if (!std::isfinite(threshold))
            Fail(fmt::format("transition to \"{}\": threshold of \"{}\" must be finite", states_[t.to].name, parameter));
        auto index = FindParameter(parameter, AnimatorParameterType::Float);
        if (!index)
            Fail(fmt::format("transition to \"{}\": \"{}\" is not a declared float", states_[t.to].name, parameter));
        c.parameterIndex = *index;
    }
    // Reached only when the checks passed. Conditions add up, so
    // OnTrigger("Attack").WhenGreater("Speed", 0.5f) needs the trigger and a value above 0.5 at
    // once.
    t.conditions.push_back(std::move(c));
}

std::optional<std::size_t> AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return i;
    return std::nullopt;
}

// The type is part of the match, so a trigger is not found as a float. Animator::StateRate runs
// this search on each call for a state with a speed parameter, so its cost grows with the
// parameter list.
std::optional<std::size_t> AnimatorController::FindParameter(std::string_view name, AnimatorParameterType type) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name && parameters_[i].type == type) return i;
    return std::nullopt;
}

}  // namespace Torvane::Engine
