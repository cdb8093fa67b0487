/*
 * Collects the child spells once, on waking, and answers look-ups by scanning that list, so a
 * spell added later is not found.
 */
#include "player/spells_holder.h"

#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "engine/core/game_object.h"
#include "player/spell.h"

namespace Torvane {

void SpellsHolder::Awake() {
    if (auto* controller = Core::State::AppStateController::I(); controller && controller->CurrentState())
        controller->CurrentState()->GetManagerHolder().AddManager(this);
    // Emptying the list first keeps a repeated Awake from holding the same spell twice.
    spells.clear();
    for (Spells::Spell* spell : GetComponentsInChildren<Spells::Spell>(true)) spells.emplace_back(spell);
}

Spells::Spell* SpellsHolder::GetSpell(Data::SpellType type) const {
    for (const Engine::Ref<Spells::Spell>& ref : spells)
        if (Spells::Spell* spell = ref.Get(); spell && spell->SpellType() == type) return spell;
    return nullptr;
}

}  // namespace Torvane
