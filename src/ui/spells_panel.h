#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "player/i_spells_panel.h"

namespace Torvane::Core::EventsBus::Events {
class SpellCastedEvent;
}

namespace Torvane::UI {

class SpellButton;

/// The spell panel: up to three buttons, one per spell of the user's race, tinted while the
/// user's mana cannot pay for the spell. A press on a button picks its spell at once; a
/// successful cast starts that button's cooldown display.
class SpellsPanel : public Engine::Behaviour, public ISpellsPanel {
public:
    static constexpr Engine::Color kNotEnoughManaColor{0.7607843f, 0.227451f, 0.1058824f, 1.0f};

    // Editor fields.
    std::vector<Engine::Ref<SpellButton>> spellButtons;  // three

    /// Button i gets spell i; buttons without a spell are hidden.
    void Init(const std::vector<const SpellAsset*>& spells, UserController* userController) override;
    Engine::Event<const SpellAsset&>& OnSpellClicked() override { return onSpellClicked; }
    UserController* GetUserController() const { return userController.Get(); }

    /// Raises OnSpellClicked with `asset` (a button was pressed).
    void RaiseSpellClicked(const SpellAsset& asset);

    void Awake() override;
    /// Tints each button for the user's whole mana, in order, up to the first without a spell.
    void Update() override;
    void OnDestroy() override;

private:
    void OnSpellCasted(const Core::EventsBus::Events::SpellCastedEvent& event);

    Engine::Event<const SpellAsset&> onSpellClicked;
    Engine::Ref<UserController> userController;
};

}  // namespace Torvane::UI
