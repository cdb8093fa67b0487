#pragma once

#include "data/effect_config.h"
#include "units/visual_effect.h"

namespace Torvane {

/// The flash on the reaper's weapon at a critical hit.
class ReaperCritEffect : public VisualEffect {
public:
    void OnEnd() override;
};

class ReaperCritEffectConfig : public TemplatedEffectConfigOf<ReaperCritEffect> {};

}  // namespace Torvane
