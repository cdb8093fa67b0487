/*
 * Runs one spell's button, both its press and its cooldown fill. Init binds the asset and the
 * panel, Spell finds the battle's spell on demand, and OnPointerDown hands the asset to the panel.
 * OnSpellCasted starts the cooldown, which Update then counts until isReady is true again.
 */
#include "ui/spell_button.h"

#include <algorithm>

#include "core/manager_lookup.h"
#include "data/spell_asset.h"
#include "engine/ui/button.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/core/time.h"
#include "player/spell.h"
#include "player/spells_holder.h"
#include "ui/spells_panel.h"

namespace Torvane::UI {

void SpellButton::Awake() { button = gameObject().GetComponent<Engine::Button>(); }

void SpellButton::Init(const Torvane::SpellAsset& asset, SpellsPanel& panel) {
    spellAsset = &asset;
    spellsPanel = &panel;
    // Drops the spell found for the previous asset, so that Spell looks up the new asset's type.
    spell.Reset();
    if (Engine::Image* icon = spellIcon.Get()) icon->sprite = Engine::SpriteRegistry::Find(asset.Icon);
}

Spells::Spell* SpellButton::Spell() {
    if (!spellAsset) return nullptr;
    // A spell once found is kept; the lookup repeats only while the reference is empty.
    if (Spells::Spell* found = spell.Get()) return found;
    // The holder collects the battle's spells when created; ask until it is there.
    if (const SpellsHolder* holder = Core::FindManager<SpellsHolder>(Core::StateRegistry()))
        spell = holder->GetSpell(spellAsset->SpellType);
    return spell.Get();
}

void SpellButton::SetIteractable(bool value) {
    iteractable = value;
    if (Engine::Button* widget = button.Get()) widget->SetInteractable(value);
}

void SpellButton::OnSpellCasted() {
    const Spells::Spell* cast = Spell();
    isReady = false;
    elapsed = 0.0f;
    coolingDown = true;
    // A spell without cooldown is ready again at once (and never divides by zero).
    if (!cast || cast->Cooldown() <= 0.0f) {
        coolingDown = false;
        isReady = true;
    }
    if (Engine::Image* image = cooldownImage.Get()) image->SetFillAmount(coolingDown ? 0.0f : 1.0f);
}

void SpellButton::Update() {
    if (!coolingDown) return;
    const Spells::Spell* cast = Spell();
    const float cooldown = cast ? cast->Cooldown() : 0.0f;
    elapsed += Engine::Time::deltaTime();
    // If the spell can no longer be found, cooldown is 0 and the display finishes at once.
    const bool done = cooldown <= 0.0f || elapsed >= cooldown;
    // With a cooldown of 4 s, 1 s elapsed fills the image to 0.25.
    if (Engine::Image* image = cooldownImage.Get())
        image->SetFillAmount(done ? 1.0f : std::clamp(elapsed / cooldown, 0.0f, 1.0f));
    if (!done) return;
    coolingDown = false;
    isReady = true;
}

void SpellButton::OnPointerDown(Engine::PointerEventData&) {
    if (!iteractable || !spellAsset || !spellsPanel) return;
    // Covers a widget that was made non-interactable without SetIteractable; with no widget at all
    // the press goes through.
    if (const Engine::Button* widget = button.Get(); widget && !widget->IsInteractable()) return;
    spellsPanel->RaiseSpellClicked(*spellAsset);
}

}  // namespace Torvane::UI
