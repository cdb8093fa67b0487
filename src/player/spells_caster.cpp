/*
 * Pairs each spell asset with a spell of the battle and casts on request. Start fills spells in
 * step with spellAssets, taking them from the holder that FindHolder looks up; TryCastSpell then
 * resolves the asset through SpellOf. Until Start has run both the list and the holder are empty,
 * so a cast returns false.
 */
#include "player/spells_caster.h"

#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_set_ready_event.h"
#include "data/events/spell_casted_event.h"
#include "core/manager_lookup.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "player/spell.h"
#include "player/spells_holder.h"

namespace Torvane {

namespace {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::GameSetReadyEvent;
using Core::EventsBus::Events::SpellCastedEvent;

}  // namespace

void SpellsCaster::Awake() {
    EventBusController::I().Bus().Subscribe<GameSetReadyEvent>(Engine::Delegate(this, &SpellsCaster::OnGameSetReady));
}

void SpellsCaster::OnDestroy() {
    EventBusController::I().Bus().Unsubscribe<GameSetReadyEvent>(Engine::Delegate(this, &SpellsCaster::OnGameSetReady));
}

void SpellsCaster::OnGameSetReady(const GameSetReadyEvent& event) {
    if (event.gameSet.userGameSet)
        playerRace = event.gameSet.userGameSet->Race();
    else
        Engine::Debug::LogError("SpellsCaster '{}': the game set has no userGameSet; the user's race is unknown",
                                gameObject().name);
}

void SpellsCaster::Start() {
    SpellsHolder* holder = FindHolder();
    spells.clear();
    for (const SpellAsset& asset : spellAssets) {
        Spells::Spell* spell = holder ? holder->GetSpell(asset.SpellType) : nullptr;
        if (holder && !spell)
            Engine::Debug::LogError("SpellsCaster '{}': the SpellsHolder has no spell for asset '{}' (SpellType)",
                                    gameObject().name, asset.Spell);
        // A missing spell is stored as null as well, because SpellOf relies on both lists having
        // the same indexes.
        spells.emplace_back(spell);
    }
}

SpellsHolder* SpellsCaster::FindHolder() {
    if (SpellsHolder* holder = spellsHolder.Get()) return holder;
    spellsHolder = Core::FindManager<SpellsHolder>(
        Core::StateRegistry(), "SpellsCaster '{}': the battle has no SpellsHolder; no spell can be cast",
        gameObject().name);
    return spellsHolder.Get();
}

Spells::Spell* SpellsCaster::SpellOf(const SpellAsset& asset) const {
    // Assets are compared by address, so this finds only references to elements of spellAssets; a
    // copy falls through to the lookup by type. A matched entry is returned even if its spell is
    // null.
    for (std::size_t i = 0; i < spellAssets.size() && i < spells.size(); ++i)
        if (&spellAssets[i] == &asset) return spells[i].Get();
    const SpellsHolder* holder = spellsHolder.Get();
    return holder ? holder->GetSpell(asset.SpellType) : nullptr;
}

bool SpellsCaster::TryCastSpell(Engine::Vector3 position, const SpellAsset& asset) {
    Spells::Spell* spell = SpellOf(asset);
    if (!spell) return false;
    if (!spell->TryCast(position, Torvane::Team::Team2)) return false;
    // Published after the cast has succeeded, so listeners do not hear of refused attempts.
    EventBusController::I().Bus().Publish(SpellCastedEvent(asset.SpellType, *spell));
    return true;
}

}  // namespace Torvane
