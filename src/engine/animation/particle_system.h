#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {

/// One live particle, for the renderer.
struct Particle {
    Vector3 position;  // in the system's simulation space
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 0.0f;
    float size = 1.0f;
    Color color;
};

enum class ParticleSystemSimulationSpace {
    Local,  // particles move with the object
    World,  // particles stay where they were emitted
};

enum class ParticleSystemStopBehavior {
    StopEmitting,          // live particles play out, then the system stops
    StopEmittingAndClear,  // particles vanish at once
};

/// A particle emitter: playback state plus simple particles the front end draws. Gameplay
/// never depends on it. States: stopped (time 0, nothing emitted), playing (time runs through
/// `duration`, wrapping when looping; a non-looping system stops emitting at the end and stops
/// once its last particle has died), paused (frozen; Play resumes). Stop with StopEmitting
/// keeps it playing, without emitting, until its particles are gone. Play, Stop, Pause and
/// Clear act on child particle systems too unless told otherwise. The simulation advances in
/// frame step 8 with the scaled frame time while the object is active; with playOnAwake the
/// system restarts from time 0 each time it becomes enabled (set it in the builder: added to a
/// live object, the component wakes at once). Emission randomness comes from
/// the system's own generator, never from the game's Random.
class ParticleSystem : public Behaviour {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    /// Removes every live particle; the playback state stays.
    void Clear(bool withChildren = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    /// Playing, paused, or with particles left.
    bool IsAlive() const { return state_ != State::Stopped || !particles_.empty(); }

    /// Seconds into the current cycle, 0..duration.
    float time() const { return time_; }
    /// Clamped to 0..duration; a non-finite value is refused with an error.
    void SetTime(float seconds);

    float duration() const { return duration_; }
    /// Length of a cycle in seconds; at least kMinDuration (smaller or non-finite values are
    /// refused with an error naming the object).
    void SetDuration(float seconds);
    float startLifetime() const { return startLifetime_; }
    /// Seconds a particle lives; finite and not negative (0: particles die at once).
    void SetStartLifetime(float seconds);
    float rateOverTime() const { return rateOverTime_; }
    /// Particles per second while emitting; finite and not negative.
    void SetRateOverTime(float perSecond);
    int maxParticles() const { return maxParticles_; }
    /// 0..kMaxParticlesLimit.
    void SetMaxParticles(int count);

    bool loop = true;
    bool playOnAwake = true;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float gravityModifier = 0.0f;
    /// Particles emitted at the start of every cycle.
    int burstCount = 0;
    /// Particles start inside a sphere of this radius and fly outwards.
    float shapeRadius = 1.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;

    /// Restarts the emission pattern (the same seed gives the same particles).
    void SetRandomSeed(std::uint32_t seed);

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;

    static constexpr float kMinDuration = 0.05f;
    static constexpr int kMaxParticlesLimit = 100000;

private:
    friend class AnimationSystem;
    enum class State { Stopped, Playing, Paused };

    static void StepAll();
    static void ResetAll();
    template <typename F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void ReserveForCycle();
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void Step(float dt);
    void Emit(int count);
    float NextUnit();

    State state_ = State::Stopped;
    bool emitting_ = false;
    bool cycleStarted_ = false;  // the burst of the current cycle is out
    float time_ = 0.0f;
    float duration_ = 5.0f;
    float startLifetime_ = 5.0f;
    float rateOverTime_ = 10.0f;
    int maxParticles_ = 1000;
    float emitDebt_ = 0.0f;  // fractional particles owed by the rate
    std::uint32_t rng_ = 0;
    std::vector<Particle> particles_;
    std::size_t slot_ = static_cast<std::size_t>(-1);
};

}  // namespace Torvane::Engine
