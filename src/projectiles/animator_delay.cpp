#include "projectiles/animator_delay.h"

#include "engine/animation/animator.h"

using namespace Torvane::Engine;

void AnimatorDelay::Start() {
    animators = GetComponentsInChildren<Animator>(true);
    for (Animator* animator : animators) animator->SetEnabled(false);
    StartCoroutine(EnableLater());
}

Routine AnimatorDelay::EnableLater() {
    co_await WaitForSeconds(kDelay);
    // Animators live below this object, so they go only with it (and this routine with them).
    for (Animator* animator : animators) animator->SetEnabled(true);
}
