/*
 * Plays a controller's state machine for each enabled animator. Enabled components sit in a shared
 * registry; StepAll walks it, and Step takes at most one transition, moves the clip time on and
 * hands the passed interval to FireEvents, which calls the bound handlers. Parameter values live
 * in an array indexed like the controller's parameter list, so both have to change together
 * through Rebind. Each state entry moves a counter on, which lets a running event pass notice that
 * a handler changed the state.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/animation/animation_system.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"

namespace Torvane::Engine {

namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

ComponentRegistry<Animator>& Registry() {
    // Never destroyed: components that outlive main's statics still leave it safely.
    static auto* registry = new ComponentRegistry<Animator>();
    return *registry;
}
}  // namespace

// Remove ignores an empty slot, so leaving the registry here after OnDisable already did so
// changes nothing.
Animator::~Animator() { Registry().Remove(slot_); }

void Animator::StepAll() {
    const float dt = Time::deltaTime();
    Registry().Step([](Animator& a) -> std::size_t& { return a.slot_; },
                    [dt](Animator& a) {
                        if (a.isActiveAndEnabled()) a.Step(dt);
                    });
}

void Animator::ResetAll() {
    Registry().Clear([](Animator& a) -> std::size_t& { return a.slot_; });
}

void Animator::OnEnable() {
    AnimationSystem::EnsureRegistered();
    Registry().Add(*this, slot_);
    if (!controller_) return;
    // Rebind filled values_ in the order of parameters(), so index i means the same parameter in
    // both.
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (controller_->parameters()[i].type == AnimatorParameterType::Trigger) values_[i] = 0.0f;
    if (controller_->stateCount() > 0) Enter(controller_->defaultState(), 0.0);
}

void Animator::OnDisable() { Registry().Remove(slot_); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Names reported so far belong to the old controller; clearing them lets the new one log its
    // own errors.
    reported_.clear();
    Rebind();
}

void Animator::Rebind() {
    values_.clear();
    state_ = 0;
    stateTime_ = 0.0;
    freshState_ = true;
    // Counted even when no state is entered below, so a running event pass also stops when its
    // handler sets a null controller.
    ++entries_;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
    if (controller_->stateCount() > 0) Enter(controller_->defaultState(), 0.0);
}

void Animator::ReportOnce(std::string_view key, const std::string& message) const {
    // Callers put the kind of error into the key, so a trigger and a float with the same name are
    // reported separately.
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.emplace_back(key);
    Debug::LogError(message);
}

std::size_t Animator::ParameterIndex(std::string_view name, AnimatorParameterType type, std::string_view use) const {
    if (!controller_) {
        ReportOnce("\x01no controller", fmt::format("Animator on '{}': {} \"{}\" used without a controller", this->name(), use, name));
        return kNone;
    }
    // Name and type must both match: a declared float asked for as a trigger is reported as an
    // unused trigger.
    if (auto index = controller_->FindParameter(name, type)) return *index;
    const char* what = type == AnimatorParameterType::Trigger ? "trigger" : "float parameter";
    const char* verb = type == AnimatorParameterType::Trigger ? "is not used by" : "is not declared in";
    ReportOnce(std::string(what) + ":" + std::string(name),
               fmt::format("Animator on '{}': {} \"{}\" {} controller \"{}\"", this->name(), what, name, verb,
                           controller_->name()));
    return kNone;
}

void Animator::SetTrigger(std::string_view name) {
    const std::size_t i = ParameterIndex(name, AnimatorParameterType::Trigger, "trigger");
    if (i != kNone) values_[i] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    const std::size_t i = ParameterIndex(name, AnimatorParameterType::Trigger, "trigger");
    if (i != kNone) values_[i] = 0.0f;
}

bool Animator::GetTrigger(std::string_view name) const {
    const std::size_t i = ParameterIndex(name, AnimatorParameterType::Trigger, "trigger");
    return i != kNone && values_[i] != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    const std::size_t i = ParameterIndex(name, AnimatorParameterType::Float, "float");
    if (i == kNone) return;
    // An infinite value in a speed parameter would give an endless clip step, and NaN fails the
    // Greater and the Less test alike, so the old value stays.
    if (!std::isfinite(value)) {
        ReportOnce("not finite:" + std::string(name),
                   fmt::format("Animator on '{}': float \"{}\" must be finite, got {}; kept {}", this->name(), name, value,
                               values_[i]));
        return;
    }
    values_[i] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const std::size_t i = ParameterIndex(name, AnimatorParameterType::Float, "float");
    return i == kNone ? 0.0f : values_[i];
}

bool Animator::HasParameter(std::string_view name) const {
    if (!controller_) return false;
    for (const AnimatorParameter& p : controller_->parameters())
        if (p.name == name) return true;
    return false;
}

void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0.0f) {
        Debug::LogError("Animator on '{}': speed must be finite and not negative, got {}; kept {}", name(), speed, speed_);
        return;
    }
    speed_ = speed;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!controller_) {
        Debug::LogError("Animator on '{}': Play(\"{}\") without a controller", name(), stateName);
        return;
    }
    auto index = controller_->FindState(stateName);
    if (!index) {
        Debug::LogError("Animator on '{}': Play: \"{}\" is not a state of controller \"{}\"", name(), stateName,
                        controller_->name());
        return;
    }
    if (!std::isfinite(normalizedTime)) {
        Debug::LogError("Animator on '{}': Play(\"{}\"): normalised time must be finite", name(), stateName);
        return;
    }
    // The time is limited to one clip length, so 1.5 starts at the end of the clip and not halfway
    // into a second loop.
    Enter(*index, std::clamp(normalizedTime, 0.0f, 1.0f));
}

const AnimatorState* Animator::CurrentState() const {
    // The index stays 0 when a controller has no states, so the range test is needed besides the
    // null test.
    if (!controller_ || state_ >= controller_->stateCount()) return nullptr;
    return &controller_->state(state_);
}

std::string_view Animator::currentStateName() const {
    const AnimatorState* s = CurrentState();
    return s ? std::string_view(s->name) : std::string_view();
}

// With animator speed 1.5, state speed 2 and a parameter of 0.5 the clip runs at 1.5; a parameter
// of -1 gives 0.
float Animator::StateRate(const AnimatorState& s) const {
    float rate = speed_ * s.speed;
    if (!s.speedParameter.empty()) {
        auto index = controller_->FindParameter(s.speedParameter, AnimatorParameterType::Float);
        // A negative multiplier would play backwards; here it holds the state still.
        if (index) rate *= std::max(0.0f, values_[*index]);
    }
    return rate;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    const AnimatorState* s = CurrentState();
    if (!s) return info;
    info.name = s->name;
    info.length = s->clip.length;
    info.loop = s->clip.loop;
    // AddState refuses clip lengths of 0 or less, which this division relies on. With a 2 second
    // loop, 4.5 seconds played read as 2.25.
    info.normalizedTime = stateTime_ / s->clip.length;
    info.speed = StateRate(*s);
    return info;
}

void Animator::BindEvent(std::string_view handlerName, Delegate<void()> handler) {
    if (handlerName.empty()) throw std::invalid_argument("Animator.BindEvent: handler name is empty");
    for (auto& [name, event] : handlers_) {
        if (name == handlerName) {
            event.Subscribe(std::move(handler));
            return;
        }
    }
    handlers_.emplace_back(std::string(handlerName), Event<>());
    handlers_.back().second.Subscribe(std::move(handler));
}

bool Animator::UnbindEvent(std::string_view handlerName, const Delegate<void()>& handler) {
    for (auto& [name, event] : handlers_)
        if (name == handlerName) return event.Unsubscribe(handler);
    return false;
}

// Turns clip lengths into seconds: 0.25 of a 2 second clip starts at 0.5. The fresh mark makes the
// next advancing step include events lying exactly at that start.
void Animator::Enter(std::size_t state, double normalizedTime) {
    state_ = state;
    stateTime_ = normalizedTime * controller_->state(state).clip.length;
    freshState_ = true;
    ++entries_;
}

// The exit time and all conditions must hold together; a transition with neither holds at once.
// Exit time counts loops: 1.5 on a looping 2 second clip waits for 3 seconds of play, while a clip
// that does not loop stops at 1 and never meets it.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    if (t.exitTime) {
        const double played = stateTime_ / controller_->state(state_).clip.length;
        if (played < *t.exitTime) return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        const float v = values_[c.parameterIndex];
        switch (c.mode) {
            case AnimatorConditionMode::Trigger:
                if (v == 0.0f) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    return true;
}

// Transitions from any state are tried before the current state's own, and in each list the first
// declared one that holds wins.
bool Animator::TakeTransition() {
    const AnimatorTransition* chosen = nullptr;
    for (const AnimatorTransition& t : controller_->anyStateTransitions()) {
        // A transition to the state already playing is passed over, so it does not restart it. Its
        // trigger is not consumed and can still act after another state is entered.
        if (t.to != state_ && ConditionsHold(t)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen) {
        for (const AnimatorTransition& t : controller_->transitions()) {
            if (t.from == state_ && ConditionsHold(t)) {
                chosen = &t;
                break;
            }
        }
    }
    if (!chosen) return false;
    // Only the triggers of the chosen transition are used up; others stay set for later steps.
    for (const AnimatorCondition& c : chosen->conditions)
        if (c.mode == AnimatorConditionMode::Trigger) values_[c.parameterIndex] = 0.0f;
    Enter(chosen->to, 0.0);
    return true;
}

void Animator::Step(float dt) {
    if (!controller_ || controller_->stateCount() == 0) return;
    // Animator speed 0 stops transitions too. A state speed or speed parameter of 0 passes this
    // test, so transitions still run and only the clip stands still.
    if (!(dt > 0.0f) || !(speed_ > 0.0f)) return;
    // Held for the pass: a handler may swap the controller.
    const std::shared_ptr<const AnimatorController> controller = controller_;
    // Runs before the clip advances, so the whole frame time goes to the new state, and an exit
    // time reached in this step is acted on in the next one.
    TakeTransition();
    const AnimatorState& s = controller->state(state_);
    const double advance = static_cast<double>(dt) * StateRate(s);
    if (!(advance > 0.0)) return;
    const double length = s.clip.length;
    const double from = stateTime_;
    if (!s.clip.loop && from >= length) {
        freshState_ = false;
        return;
    }
    // Looping time is not wrapped, because FireEvents reads the loop number from it: 3.8 plus 0.5
    // on a 2 second clip becomes 4.3, in the third loop.
    const double to = s.clip.loop ? from + advance : std::min(from + advance, length);
    const bool includeFrom = freshState_;
    // Stored before the handlers run, so a handler sees the new position and its own Play call is
    // not overwritten afterwards.
    stateTime_ = to;
    freshState_ = false;
    FireEvents(s, from, to, includeFrom);
}

void Animator::FireEvents(const AnimatorState& s, double from, double to, bool includeFrom) {
    const auto& events = s.clip.events;
    if (events.empty()) return;
    const double length = s.clip.length;
    const Ref<Animator> self(this);
    // Entering the same state again also changes this count, which a comparison of state indices
    // would miss.
    const std::uint64_t entry = entries_;
    const auto firstLoop = static_cast<long long>(std::floor(from / length));
    // A clip that does not loop ends with `to` equal to its length, which would count as loop 1
    // and fire an event at time 0 again at the end.
    const auto lastLoop = s.clip.loop ? static_cast<long long>(std::floor(to / length)) : 0LL;
    for (long long k = firstLoop; k <= lastLoop; ++k) {
        for (const AnimationEvent& e : events) {
            const double at = (static_cast<double>(k) + e.normalizedTime) * length;
            const bool after = includeFrom ? at >= from : at > from;
            if (!after || at > to) continue;
            CallHandler(s, e.handler);
            // The handler may have destroyed, disabled or moved this animator on.
            if (!self || entries_ != entry || !isActiveAndEnabled()) return;
        }
    }
}

void Animator::CallHandler(const AnimatorState& s, const std::string& handler) {
    for (auto& [name, event] : handlers_) {
        if (name != handler) continue;
        // A handler's std::exception ends here, so the later events of this animator and the other
        // animators still get their turn.
        try {
            event.Invoke();
        } catch (const std::exception& ex) {
            Debug::LogError("Animator on '{}': handler \"{}\" of state \"{}\" threw: {}", this->name(), handler, s.name,
                            ex.what());
        }
        return;
    }
    ReportOnce("event:" + handler, fmt::format("Animator on '{}': animation event \"{}\" of state \"{}\" has no bound handler",
                                               this->name(), handler, s.name));
}

}  // namespace Torvane::Engine
