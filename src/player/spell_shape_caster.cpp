/*
 * Links the stroke drawer and the spell panel to the user's spell caster. A click on the panel is
 * remembered in chosen; a drawn shape is turned into an asset by SpellFor, its screen centre into
 * a ground point by a raycast, and both go to CastAt. A shape without a spell, or a ray that hits
 * nothing in raycastMask, ends without a cast.
 */
#include "player/spell_shape_caster.h"

#include "core/pref_keys.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/storage/player_prefs.h"
#include "player/i_spells_panel.h"
#include "player/spell_line_drawer.h"
#include "player/user_spell_caster.h"

namespace Torvane {

bool SpellShapeCaster::Enabled() { return Engine::PlayerPrefs::GetInt(Core::PrefKeys::SpellStrokesCast, 0) == 1; }

void SpellShapeCaster::SetEnabled(bool enabled) {
    Engine::PlayerPrefs::SetInt(Core::PrefKeys::SpellStrokesCast, enabled ? 1 : 0);
}

void SpellShapeCaster::Start() {
    if (SpellLineDrawer* d = drawer.Get()) d->OnShapeDrawn().Subscribe(Engine::Delegate(this, &SpellShapeCaster::OnShapeDrawn));
    Core::UserSpellCaster* caster = userSpellCaster.Get();
    if (UI::ISpellsPanel* panel = caster ? caster->spellsPanel.Get() : nullptr) {
        panel->OnSpellClicked().Subscribe(Engine::Delegate(this, &SpellShapeCaster::OnSpellClicked));
        // Remembered so that OnDestroy leaves a panel alone that was not there to subscribe to in
        // Start.
        subscribedToPanel = true;
    }
}

void SpellShapeCaster::OnDestroy() {
    if (SpellLineDrawer* d = drawer.Get())
        d->OnShapeDrawn().Unsubscribe(Engine::Delegate(this, &SpellShapeCaster::OnShapeDrawn));
    Core::UserSpellCaster* caster = userSpellCaster.Get();
    if (UI::ISpellsPanel* panel = caster ? caster->spellsPanel.Get() : nullptr; panel && subscribedToPanel)
        panel->OnSpellClicked().Unsubscribe(Engine::Delegate(this, &SpellShapeCaster::OnSpellClicked));
}

void SpellShapeCaster::OnSpellClicked(const SpellAsset& asset) { chosen = asset; }

const SpellAsset* SpellShapeCaster::SpellFor(const DrawnSpellShape& shape) const {
    const Core::UserSpellCaster* caster = userSpellCaster.Get();
    if (!caster) return nullptr;
    const std::vector<const SpellAsset*>& slots = caster->RaceSpells();
    // An index past the end gives null instead of reading outside the list: with a single spell, a
    // V finds slot 1 missing and casts nothing.
    auto slot = [&slots](int index) { return index < static_cast<int>(slots.size()) ? slots[index] : nullptr; };
    switch (shape.type) {
        case SpellShapeType::Line: return slot(kLineSlot);
        case SpellShapeType::V: return slot(kVSlot);
        case SpellShapeType::Point: return ChosenSpell();
        default: return nullptr;
    }
}

void SpellShapeCaster::OnShapeDrawn(const DrawnSpellShape& shape) {
    // The preference is read for each stroke, so a change takes effect with the next one and needs
    // no new subscription.
    if (!Enabled()) return;
    const SpellAsset* asset = SpellFor(shape);
    const SpellLineDrawer* d = drawer.Get();
    const Engine::Camera* camera = d ? d->CastCamera() : nullptr;
    // SpellFor returns null when there is no caster, so a non-null asset also vouches for the
    // userSpellCaster used below.
    if (!asset || !camera) return;
    // The stroke's points float in front of the camera; the spell lands on the ground the
    // stroke's centre covers.
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(shape.screenCenter), hit, Engine::Physics::Infinity,
                                  raycastMask))
        return;
    const SpellAsset copy = *asset;  // a cast may re-deal the panel
    userSpellCaster->CastAt(copy, hit.point);
}

}  // namespace Torvane
