#pragma once

#include <optional>

#include "data/spell_asset.h"
#include "engine/core/behaviour.h"
#include "engine/core/layer_mask.h"
#include "engine/core/ref.h"

namespace Torvane::Core {
class UserSpellCaster;
}

namespace Torvane {

class SpellLineDrawer;
struct DrawnSpellShape;

/// Casts spells by drawn shapes, when the player has switched it on (the preference
/// PrefKeys::SpellStrokesCast is 1; off when absent): a recognised stroke casts the spell
/// of the spell panel's matching slot on the ground under the stroke's centre. A line casts
/// the first slot's spell, a V the second's, and a point (a tap) the spell last pressed on
/// the panel, if any. Mana and cooldown apply as for an aimed spell.
class SpellShapeCaster : public Engine::Behaviour {
public:
    // Editor fields.
    Engine::Ref<SpellLineDrawer> drawer;
    Engine::Ref<Core::UserSpellCaster> userSpellCaster;  // the panel's spells, mana, messages
    Engine::LayerMask raycastMask;                       // the ground

    static constexpr int kLineSlot = 0;
    static constexpr int kVSlot = 1;

    /// Whether drawn shapes cast spells (the stored preference).
    static bool Enabled();
    static void SetEnabled(bool enabled);

    /// The spell a tap casts: the one last pressed on the panel, or null.
    const SpellAsset* ChosenSpell() const { return chosen ? &*chosen : nullptr; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnShapeDrawn(const DrawnSpellShape& shape);
    void OnSpellClicked(const SpellAsset& asset);
    const SpellAsset* SpellFor(const DrawnSpellShape& shape) const;

    std::optional<SpellAsset> chosen;
    bool subscribedToPanel = false;
};

}  // namespace Torvane
