#pragma once

#include "data/effect_config.h"
#include "units/visual_effect.h"

namespace Torvane {

/// A fallen soul's explosion; levels 2 and 3 are their own classes for the pool.
class FallenSoulEffect : public VisualEffect {
public:
    void OnEnd() override;
};

class FallenSoulEffectConfig1 : public EffectConfigOf<FallenSoulEffect> {};

}  // namespace Torvane
