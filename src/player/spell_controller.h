#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/layer_mask.h"
#include "engine/core/ref.h"

namespace Torvane::Spells {
class Spell;
}

namespace Torvane {

class CameraMover;
class SpellPointer;

/// An older single-spell caster: while `spell` is set, the marker follows the ground under
/// the pointer and the release casts the spell there on the computer's side. Nothing in the
/// game sets its spell. Registered in the battle's manager registry.
class SpellController : public Engine::Behaviour {
public:
    Engine::Event<> OnSpellCasted;
    Engine::Ref<Spells::Spell> spell;
    std::vector<Engine::Ref<Spells::Spell>> spells;  // editor; not read
    Engine::LayerMask layerMask;
    Engine::Ref<SpellPointer> spellPointer;
    Engine::Ref<CameraMover> cameraMover;  // not read

    static constexpr float kPointerHeight = 0.3f;  // the marker floats this far above the ground

    void Awake() override;
    void Update() override;

private:
    void HidePointer();
};

}  // namespace Torvane
