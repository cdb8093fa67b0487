#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace Torvane::Engine {
class Animator;
}

/// Starts every animation below its object one second (scaled time) late.
class AnimatorDelay : public Torvane::Engine::Behaviour {
public:
    static constexpr float kDelay = 1.0f;  // seconds

    std::vector<Torvane::Engine::Animator*> animators;

    void Start() override;

private:
    Torvane::Engine::Routine EnableLater();
};
