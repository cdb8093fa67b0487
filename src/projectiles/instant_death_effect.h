#pragma once

#include "data/effect_config.h"
#include "engine/core/routine.h"
#include "units/visual_effect.h"

namespace Torvane {

/// The burst of an instant kill. An active one goes back to the pool at the end of the
/// frame it ends in, so the burst is still drawn once.
class InstantDeathEffect : public VisualEffect {
public:
    void OnEnd() override;

private:
    Engine::Routine ReturnAtEndOfFrame();
};

class InstantDeathConfig : public TemplatedEffectConfigOf<InstantDeathEffect> {};

}  // namespace Torvane
