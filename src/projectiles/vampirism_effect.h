#pragma once

#include "data/effect_config.h"
#include "units/visual_effect.h"

namespace Torvane {

/// The glow on a unit that heals itself by its hits.
class VampirismEffect : public VisualEffect {
public:
    void OnEnd() override;
};

class VampirismEffectConfig : public TemplatedEffectConfigOf<VampirismEffect> {};

}  // namespace Torvane
