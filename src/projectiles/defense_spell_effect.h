#pragma once

#include "units/visual_effect.h"

namespace Torvane::Effects {

/// The defence spell's flash at the cast point. Not pooled: its object is removed at the end.
class DefenseSpellEffect : public VisualEffect {
public:
    void OnEnd() override;
};

}  // namespace Torvane::Effects
