/*
 * Simulates simple particle emitters. Enabled systems sit in one shared registry, and StepAll
 * steps the active ones with the same frame time; a system outside it stands still but keeps its
 * state and particles. Time passes only in Step, which ages and moves live particles, then emits
 * new ones, then decides whether the system has stopped. New particles come from Emit, which
 * enforces the particle cap and draws from the system's own generator.
 */
#include "engine/animation/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Torvane::Engine {

namespace {
ComponentRegistry<ParticleSystem>& Registry() {
    // Never destroyed: components that outlive main's statics still leave it safely.
    static auto* registry = new ComponentRegistry<ParticleSystem>();
    return *registry;
}

// Systems created in the same order get the same default seeds, run after run.
std::uint32_t NextDefaultSeed() {
    static std::uint32_t counter = 0;
    return 0x9E3779B9u * ++counter;
}

constexpr float kGravity = 9.81f;
}  // namespace

ParticleSystem::ParticleSystem() { SetRandomSeed(NextDefaultSeed()); }

ParticleSystem::~ParticleSystem() { Registry().Remove(slot_); }

void ParticleSystem::StepAll() {
    const float dt = Time::deltaTime();
    Registry().Step([](ParticleSystem& p) -> std::size_t& { return p.slot_; },
                    [dt](ParticleSystem& p) {
                        if (p.isActiveAndEnabled()) p.Step(dt);
                    });
}

void ParticleSystem::ResetAll() {
    Registry().Clear([](ParticleSystem& p) -> std::size_t& { return p.slot_; });
}

void ParticleSystem::OnEnable() {
    AnimationSystem::EnsureRegistered();
    Registry().Add(*this, slot_);
    // Now rather than at the first Play: effects are played in the middle of a battle.
    ReserveForCycle();
    if (playOnAwake) {
        // Stopping first forces PlaySelf into its fresh-cycle branch. Without it, a system
        // disabled while paused would merely resume, and one disabled while emitting would carry
        // on in mid-cycle.
        StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() { Registry().Remove(slot_); }

template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    gameObject().ForEachComponentInChildren<ParticleSystem>(f, true);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) { p.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // A stopped system must not become paused: Play would then resume it with emission off
        // instead of starting a cycle.
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::PlaySelf() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    // Calling Play again in mid-cycle changes nothing, whereas a system playing out after Stop
    // starts over and keeps its remaining particles.
    if (state_ == State::Playing && emitting_) return;
    // From stopped, or stopping after Stop: a fresh cycle.
    state_ = State::Playing;
    emitting_ = true;
    cycleStarted_ = false;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    ReserveForCycle();
}

void ParticleSystem::ReserveForCycle() {
    // Rate times lifetime is the steady number of live particles, so the defaults give 10 * 5 + 0
    // + 1 = 51. It is an estimate: overlapping bursts can exceed it, and the vector then grows as
    // usual.
    const float expected = rateOverTime_ * startLifetime_ + static_cast<float>(burstCount) + 1.0f;
    const auto wanted = static_cast<std::size_t>(std::min(expected, static_cast<float>(maxParticles_)));
    if (particles_.capacity() < wanted) particles_.reserve(wanted);
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    time_ = 0.0f;
    emitting_ = false;
    emitDebt_ = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
    // With particles left the system counts as playing, even if it was paused, so that Step can
    // age them out and then mark it stopped.
    state_ = particles_.empty() ? State::Stopped : State::Playing;
}

void ParticleSystem::SetTime(float seconds) {
    if (!std::isfinite(seconds)) {
        Debug::LogError("ParticleSystem on '{}': time must be finite; kept {}", name(), time_);
        return;
    }
    time_ = std::clamp(seconds, 0.0f, duration_);
    // Going back to the start re-arms the opening burst; a seek to another time leaves the flag
    // alone.
    if (time_ == 0.0f) cycleStarted_ = false;
}

void ParticleSystem::SetDuration(float seconds) {
    if (!std::isfinite(seconds) || seconds < kMinDuration) {
        Debug::LogError("ParticleSystem on '{}': duration must be at least {} s, got {}; kept {}", name(), kMinDuration,
                        seconds, duration_);
        return;
    }
    duration_ = seconds;
    time_ = std::min(time_, duration_);
}

void ParticleSystem::SetStartLifetime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Debug::LogError("ParticleSystem on '{}': startLifetime must be finite and not negative, got {}; kept {}", name(),
                        seconds, startLifetime_);
        return;
    }
    startLifetime_ = seconds;
}

void ParticleSystem::SetRateOverTime(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0.0f) {
        Debug::LogError("ParticleSystem on '{}': rateOverTime must be finite and not negative, got {}; kept {}", name(),
                        perSecond, rateOverTime_);
        return;
    }
    rateOverTime_ = perSecond;
}

void ParticleSystem::SetMaxParticles(int count) {
    if (count < 0 || count > kMaxParticlesLimit) {
        Debug::LogError("ParticleSystem on '{}': maxParticles must lie in 0..{}, got {}; kept {}", name(),
                        kMaxParticlesLimit, count, maxParticles_);
        return;
    }
    maxParticles_ = count;
    if (particles_.size() > static_cast<std::size_t>(count)) particles_.resize(static_cast<std::size_t>(count));
}

// Zero is replaced because xorshift would stay at zero forever.
void ParticleSystem::SetRandomSeed(std::uint32_t seed) { rng_ = seed ? seed : 0x6D2B79F5u; }

float ParticleSystem::NextUnit() {
    // xorshift32: cheap, and apart from the game's generator.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count) {
    // With 995 of 1000 particles alive, a request for 20 yields 5; the rest are dropped, not
    // deferred.
    const int room = maxParticles_ - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const bool world = simulationSpace == ParticleSystemSimulationSpace::World;
    const Vector3 origin = world ? transform().position() : Vector3::zero();
    const Quaternion rotation = world ? transform().rotation() : Quaternion::identity();
    for (int i = 0; i < count; ++i) {
        // Braces evaluate left to right, so the draws keep a fixed order: three for the direction,
        // then one for the distance. Adding or reordering draws changes what a given seed
        // produces.
        Vector3 dir{NextUnit() * 2.0f - 1.0f, NextUnit() * 2.0f - 1.0f, NextUnit() * 2.0f - 1.0f};
        dir = dir.normalized();
        if (dir == Vector3::zero()) dir = Vector3::up();
        const Vector3 offset = dir * (shapeRadius * NextUnit());
        Particle p;
        p.position = origin + rotation * offset;
        p.velocity = rotation * (dir * startSpeed);
        p.lifetime = startLifetime_;
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Step(float dt) {
    if (state_ != State::Playing || !(dt > 0.0f)) return;
    const Vector3 gravity = Vector3::down() * (kGravity * gravityModifier);
    // The index advances only past survivors: after a removal it holds the former last particle,
    // which still needs this step.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Order does not matter to the renderer; swapping keeps removal cheap.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // Emitting after the loop above leaves new particles at age 0 until the next step, so even
    // those with a lifetime of 0 exist until then.
    if (emitting_) {
        if (!cycleStarted_) {
            Emit(burstCount);
            cycleStarted_ = true;
        }
        time_ += dt;
        // At 10 per second and steps of 0.016 s the debt grows by 0.16; the seventh step reaches
        // 1.12, emits one particle and carries 0.12.
        emitDebt_ += rateOverTime_ * dt;
        const float whole = std::floor(emitDebt_);
        Emit(static_cast<int>(std::min(whole, static_cast<float>(kMaxParticlesLimit))));
        emitDebt_ -= whole;
        if (time_ >= duration_) {
            if (loop) {
                // A long step may span several cycles: with a duration of 5 and time_ at 12.5, two
                // cycles are taken off, 2.5 remains and two bursts go out. cycleStarted_ stays
                // true, so the opening burst above is not repeated.
                const float cycles = std::floor(time_ / duration_);
                time_ -= cycles * duration_;
                const float bursts = std::min(cycles * static_cast<float>(burstCount), static_cast<float>(kMaxParticlesLimit));
                Emit(static_cast<int>(bursts));
            } else {
                time_ = duration_;
                emitting_ = false;
            }
        }
    }
    // Checked last, so a one-shot system that emitted in its final step stays playing until those
    // particles die.
    if (!emitting_ && particles_.empty()) {
        state_ = State::Stopped;
        time_ = 0.0f;
    }
}

}  // namespace Torvane::Engine
