/*
 * Connects the animation components to the engine's frame loop. One small system object per slot
 * is registered under its own order and forwards Update and Reset to the static Step and Reset,
 * which pick the component kinds by slot number. Animators and skeleton graphics share a slot, so
 * animators step first.
 */
#include "engine/animation/animation_system.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/animation/tween.h"
#include "engine/core/engine.h"

namespace Torvane::Engine {

namespace {
constexpr int kAnimationSlot = 0;
constexpr int kParticleSlot = 1;
constexpr int kTweenSlot = 2;
}  // namespace

class AnimationSystem::Stepper : public EngineSystem {
public:
    explicit Stepper(int slot) : slot_(slot) {}
    void Update() override { AnimationSystem::Step(slot_); }
    void Reset() override { AnimationSystem::Reset(slot_); }

private:
    int slot_;
};

void AnimationSystem::EnsureRegistered() {
    static bool registered = false;
    // Nothing clears this flag, so an engine reset does not lead to a second registration.
    if (registered) return;
    registered = true;
    Engine::RegisterSystem(std::make_shared<Stepper>(kAnimationSlot), SystemOrder::Animation);
    Engine::RegisterSystem(std::make_shared<Stepper>(kParticleSlot), SystemOrder::Particles);
    Engine::RegisterSystem(std::make_shared<Stepper>(kTweenSlot), SystemOrder::Tweens);
}

void AnimationSystem::Step(int slot) {
    switch (slot) {
        case kAnimationSlot:
            Animator::StepAll();
            SkeletonGraphic::StepAll();
            break;
        case kParticleSlot:
            ParticleSystem::StepAll();
            break;
        case kTweenSlot:
            Tween::StepAll();
            break;
        default:
            break;
    }
}

// Mirrors Step: a component kind added to one switch needs its line in the other, or its
// registrations would outlive the reset.
void AnimationSystem::Reset(int slot) {
    switch (slot) {
        case kAnimationSlot:
            Animator::ResetAll();
            SkeletonGraphic::ResetAll();
            break;
        case kParticleSlot:
            ParticleSystem::ResetAll();
            break;
        case kTweenSlot:
            Tween::ResetAll();
            break;
        default:
            break;
    }
}

}  // namespace Torvane::Engine
