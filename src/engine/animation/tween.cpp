/*
 * Runs tweens from a shared pool of records that handles address by slot and generation. Create
 * takes a free or new slot and appends it to the order list; StepAll walks that list, works out
 * the eased progress and passes it to Apply, which writes the transform or calls the setter. A
 * tween that completes or is killed goes through Finish, which recycles the slot before a
 * completion handler runs. Setters and handlers can start or kill tweens in the middle of a pass,
 * so code after them looks the record up again instead of keeping a reference.
 */
#include "engine/animation/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Torvane::Engine {

namespace {

enum Kind { kFloat, kPosition, kLocalPosition, kScale };

// A pool entry, either free (live is false and the rest is default, except the generation) or in
// use. Transform tweens use target, from3 and to3; float tweens use from, to and setter.
struct Record {
    std::uint32_t generation = 1;
    bool live = false;
    // Set once from3 has been read, so later steps keep the same start value.
    bool started = false;
    bool finishing = false;  // Kill(true) is setting the end value
    Kind kind = kFloat;
    Ref<Transform> target;
    Ref<GameObject> link;
    // Tells "never linked" apart from "linked object destroyed", since link tests as empty in both
    // cases.
    bool linked = false;
    Vector3 from3;
    Vector3 to3;
    float from = 0.0f;
    float to = 0.0f;
    Delegate<void(float)> setter;
    Delegate<void()> onComplete;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
};

struct Tweens {
    std::vector<Record> records;
    std::vector<std::uint32_t> freeSlots;
    // Slots with the generation they were started with, in creation order; entries of ended
    // tweens are dropped before each pass, and a reused slot is a new entry.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> order;
};

Tweens& S() {
    static Tweens tweens;
    return tweens;
}

// The isfinite test also rejects NaN, which a plain comparison with 0 would let through.
void RequireDuration(float seconds, const char* what) {
    if (!std::isfinite(seconds) || seconds < 0.0f)
        throw std::invalid_argument(std::string("Tween: ") + what + " must be finite and not negative, got " +
                                    std::to_string(seconds));
}

Vector3 Read(const Record& r, Transform& t) {
    switch (r.kind) {
        case kPosition: return t.position();
        case kLocalPosition: return t.localPosition();
        case kScale: return t.localScale();
        default: return {};
    }
}

void Write(Kind kind, Transform& t, Vector3 v) {
    switch (kind) {
        case kPosition: t.SetPosition(v); break;
        case kLocalPosition: t.SetLocalPosition(v); break;
        case kScale: t.SetLocalScale(v); break;
        default: break;
    }
}

// Empties a record; its generation moves on so old handles read as ended.
void Recycle(Record& r) {
    // Saved before the reset, which would put the generation back to 1. A handle holding
    // generation 4 stops matching once the record is at 5.
    const std::uint32_t next = r.generation + 1;
    r = Record();
    r.generation = next;
}

// Frees the slot first, so the handler sees a finished tween and may start new ones.
void Finish(std::uint32_t slot, bool callComplete) {
    Record& r = S().records[slot];
    // Taken out before Recycle, which clears the handler along with the rest of the record.
    Delegate<void()> handler = std::move(r.onComplete);
    Recycle(r);
    // The slot goes on top of the free list, so the first tween the handler starts reuses it under
    // the new generation.
    S().freeSlots.push_back(slot);
    if (!callComplete || handler.IsMissing()) return;
    try {
        handler();
    } catch (const std::exception& ex) {
        Debug::LogError("Tween: OnComplete threw: {}", ex.what());
    }
}

// Puts the target at eased progress p; false when the target is gone.
bool Apply(std::uint32_t slot, float p) {
    Record& r = S().records[slot];
    if (r.kind == kFloat) {
        // From 10 to 20 at p = 0.75 gives 17.5.
        const float value = r.from + (r.to - r.from) * p;
        const Delegate<void(float)> setter = r.setter;  // the setter may start tweens and move records
        try {
            setter(value);
        } catch (const std::exception& ex) {
            Debug::LogError("Tween: setter threw: {}", ex.what());
        }
        // A setter that threw still counts as applied: the error is logged and the tween goes on
        // to its next step.
        return true;
    }
    Transform* t = r.target.Get();
    if (!t) return false;
    if (!r.started) {
        // Read at the first application, not in Create, so a delayed tween begins from where the
        // target stands after the wait.
        r.from3 = Read(r, *t);
        r.started = true;
    }
    Write(r.kind, *t, r.from3 + (r.to3 - r.from3) * p);
    return true;
}

// Resolves a handle to its record, or null when the handle is empty, stale, or its tween is being
// finished by Kill. The pointer refers into the records vector, so it must not be kept across
// anything that may start a tween.
Record* Live(std::uint32_t slotPlusOne, std::uint32_t generation) {
    if (slotPlusOne == 0 || slotPlusOne > S().records.size()) return nullptr;
    Record& r = S().records[slotPlusOne - 1];
    return r.live && !r.finishing && r.generation == generation ? &r : nullptr;
}

}  // namespace

float Tween::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        // Fast start, slow end: t = 0.5 gives 0.75.
        case Ease::OutQuad: return t * (2.0f - t);
        // Two mirrored halves that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        // Same mirrored shape with cubes: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InSine: return 1.0f - std::cos(t * pi * 0.5f);
        case Ease::OutSine: return std::sin(t * pi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * pi));
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

Tween Tween::Create(int kind, Transform* target, Vector3 to3, float from, float to, float duration,
                    Delegate<void(float)> setter) {
    // Checked before a slot is taken, so a rejected duration leaves the pool unchanged.
    RequireDuration(duration, "duration");
    AnimationSystem::EnsureRegistered();
    Tweens& s = S();
    std::uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(s.records.size());
        // May reallocate the vector, which invalidates every Record reference taken earlier.
        s.records.emplace_back();
    }
    Record& r = s.records[slot];
    r.live = true;
    r.kind = static_cast<Kind>(kind);
    if (target) r.target = Ref<Transform>(target);
    r.to3 = to3;
    r.from = from;
    r.to = to;
    r.setter = std::move(setter);
    r.duration = duration;
    // The generation is stored with the slot because an entry for the slot's previous tween may
    // still be in the list.
    s.order.emplace_back(slot, r.generation);
    Tween handle;
    handle.slot_ = slot + 1;
    handle.generation_ = r.generation;
    return handle;
}

Tween Tween::Move(Transform& target, Vector3 to, float duration) {
    return Create(kPosition, &target, to, 0, 0, duration, nullptr);
}
Tween Tween::LocalMove(Transform& target, Vector3 to, float duration) {
    return Create(kLocalPosition, &target, to, 0, 0, duration, nullptr);
}
Tween Tween::Scale(Transform& target, Vector3 to, float duration) {
    return Create(kScale, &target, to, 0, 0, duration, nullptr);
}
Tween Tween::Float(float from, float to, float duration, Delegate<void(float)> setter) {
    if (setter.IsMissing()) throw std::invalid_argument("Tween.Float: setter is missing");
    if (!std::isfinite(from) || !std::isfinite(to)) throw std::invalid_argument("Tween.Float: from and to must be finite");
    return Create(kFloat, nullptr, {}, from, to, duration, std::move(setter));
}

Tween& Tween::SetEase(Ease ease) {
    if (Record* r = Live(slot_, generation_)) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Checked before the handle is resolved, so a bad delay throws even when the tween has ended.
    RequireDuration(seconds, "delay");
    if (Record* r = Live(slot_, generation_))
        if (!r->started) r->delay = seconds;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (Record* r = Live(slot_, generation_)) r->unscaled = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetLink(const GameObject& owner) {
    if (Record* r = Live(slot_, generation_)) {
        r->link = Ref<GameObject>(const_cast<GameObject*>(&owner));
        r->linked = true;
    }
    return *this;
}

Tween& Tween::OnComplete(Delegate<void()> handler) {
    if (Record* r = Live(slot_, generation_)) r->onComplete = std::move(handler);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!Live(slot_, generation_)) return;
    const std::uint32_t slot = slot_ - 1;
    // While the end value is set, the tween reads as ended, so a setter that kills it again
    // does nothing.
    S().records[slot].finishing = true;
    // Apply fails only when the transform is gone; the tween then ends without calling OnComplete.
    if (complete && !Apply(slot, 1.0f)) complete = false;
    Finish(slot, complete);
}

bool Tween::IsActive() const { return Live(slot_, generation_) != nullptr; }

float Tween::Elapsed() const {
    const Record* r = Live(slot_, generation_);
    return r ? r->elapsed : 0.0f;
}

float Tween::duration() const {
    const Record* r = Live(slot_, generation_);
    return r ? r->duration : 0.0f;
}

int Tween::KillAll(const Transform& target, bool complete) {
    // Handles are collected first, because killing can run setters and handlers that append to the
    // order list while it would be iterated.
    std::vector<Tween> victims;
    for (auto [slot, generation] : S().order) {
        const Record& r = S().records[slot];
        if (r.live && r.generation == generation && r.target.Get() == &target) {
            Tween t;
            t.slot_ = slot + 1;
            t.generation_ = generation;
            victims.push_back(t);
        }
    }
    int killed = 0;
    for (Tween& t : victims) {
        // A handler run by an earlier kill may already have ended this one, and it is then not
        // counted.
        if (!t.IsActive()) continue;
        t.Kill(complete);
        ++killed;
    }
    return killed;
}

// Counts live records, so a tween whose end value is being set by Kill is still included although
// IsActive already returns false for it.
std::size_t Tween::activeCount() {
    std::size_t n = 0;
    for (const Record& r : S().records) n += r.live ? 1 : 0;
    return n;
}

void Tween::StepAll() {
    Tweens& s = S();
    // If slot 3 ended at generation 1 and was reused at 2, entry (3, 1) is dropped and (3, 2)
    // stays.
    std::erase_if(s.order, [&](const std::pair<std::uint32_t, std::uint32_t>& e) {
        const Record& r = s.records[e.first];
        return !r.live || r.generation != e.second;
    });
    // Fixed before the loop, so tweens started during this pass wait for the next one.
    const std::size_t count = s.order.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, not referenced, since a setter that starts a tween can reallocate the order
        // list.
        const auto [slot, generation] = s.order[i];
        Record& r = s.records[slot];
        if (!r.live || r.generation != generation) continue;
        if ((r.kind != kFloat && !r.target) || (r.linked && !r.link)) {
            Finish(slot, false);
            continue;
        }
        float dt = r.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (r.delay > 0.0f) {
            // Time left over from the delay is played in the same step: a delay of 0.1 with dt
            // 0.25 reaches -0.15, so the tween advances by 0.15.
            r.delay -= dt;
            if (r.delay > 0.0f) continue;
            dt = -r.delay;
            r.delay = 0.0f;
        }
        r.elapsed = std::min(r.elapsed + dt, r.duration);
        const bool done = r.elapsed >= r.duration;
        // The done branch also covers a duration of 0, where the division would be 0 / 0.
        const float p = done ? 1.0f : Evaluate(r.ease, r.elapsed / r.duration);
        if (!Apply(slot, p)) {
            Finish(slot, false);
            continue;
        }
        // The setter may have killed this tween.
        const Record& after = s.records[slot];
        // The generation is compared too, because the slot may already hold another tween started
        // by the setter.
        if (done && after.live && after.generation == generation) Finish(slot, true);
    }
}

void Tween::ResetAll() {
    Tweens& s = S();
    // Records are recycled, not erased: with an empty vector, generations would restart at 1 and
    // old handles could match new tweens. No completion handler is called.
    for (std::uint32_t slot = 0; slot < s.records.size(); ++slot) {
        Record& r = s.records[slot];
        if (!r.live) continue;
        Recycle(r);
        s.freeSlots.push_back(slot);
    }
    s.order.clear();
}

}  // namespace Torvane::Engine
