/*
 * Connects the spell buttons to the user's mana, to presses and to casts. Init assigns the spells,
 * a button's press comes back through RaiseSpellClicked to the subscribers of OnSpellClicked, and
 * Update tints the icons from the current mana. The cooldown display starts separately, when a
 * SpellCastedEvent comes over the bus.
 */
#include "ui/spells_panel.h"

#include "core/events_bus/event_bus_controller.h"
#include "data/events/spell_casted_event.h"
#include "data/spell_asset.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "player/player_stats.h"
#include "player/spell.h"
#include "player/user_controller.h"
#include "ui/spell_button.h"

namespace Torvane::UI {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::SpellCastedEvent;

void SpellsPanel::Awake() {
    EventBusController::I().Bus().Subscribe<SpellCastedEvent>(Engine::Delegate(this, &SpellsPanel::OnSpellCasted));
}

void SpellsPanel::OnDestroy() {
    EventBusController::I().Bus().Unsubscribe<SpellCastedEvent>(Engine::Delegate(this, &SpellsPanel::OnSpellCasted));
}

void SpellsPanel::Init(const std::vector<const SpellAsset*>& spells, UserController* controller) {
    userController = controller;
    for (std::size_t i = 0; i < spellButtons.size(); ++i) {
        SpellButton* button = spellButtons[i].Get();
        if (!button) continue;
        // A null entry hides its button just as a missing one does; later spells keep their index.
        const bool used = i < spells.size() && spells[i];
        if (used) button->Init(*spells[i], *this);
        button->gameObject().SetActive(used);
    }
}

void SpellsPanel::RaiseSpellClicked(const SpellAsset& asset) { onSpellClicked.Invoke(asset); }

void SpellsPanel::Update() {
    const UserController* user = userController.Get();
    const PlayerStats* stats = user ? user->PlayerStats() : nullptr;
    if (!stats) return;
    const int mana = stats->Mana();
    for (const auto& ref : spellButtons) {
        SpellButton* button = ref.Get();
        // Stops at the first button that is unset or has no asset, so the spells have to fill the
        // buttons from the front for their icons to be tinted.
        if (!button || !button->SpellAsset()) break;
        const Spells::Spell* spell = button->Spell();
        // Also stops while the battle's spell cannot be found; the next frame tries again.
        if (!spell) break;
        // Strictly below: with exactly the cost in mana the button still reads as short.
        const Engine::Color tint = spell->ManaCost() < mana ? Engine::Color::white() : kNotEnoughManaColor;
        if (Engine::Image* icon = button->spellIcon.Get()) icon->color = tint;
    }
}

// The cooldown display follows a cast that went through, never a press that was taken back.
void SpellsPanel::OnSpellCasted(const SpellCastedEvent& event) {
    for (const auto& ref : spellButtons) {
        SpellButton* button = ref.Get();
        // Matched by spell type and not by asset, so two buttons with the same type would both
        // start their cooldown.
        if (button && button->SpellAsset() && button->SpellAsset()->SpellType == event.SpellType)
            button->OnSpellCasted();
    }
}

}  // namespace Torvane::UI
