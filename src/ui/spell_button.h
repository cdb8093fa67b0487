#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/core/ref.h"

namespace Torvane {
struct SpellAsset;
}

namespace Torvane::Engine {
class Button;
class Image;
}  // namespace Torvane::Engine

namespace Torvane::Spells {
class Spell;
}

namespace Torvane::UI {

class SpellsPanel;

/// One button of the spell panel: the spell's icon, and a cooldown image that fills again
/// after a cast. A press on it picks the spell at once (the finger then aims on the field).
class SpellButton : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    // Editor fields.
    Engine::Ref<Engine::Image> cooldownImage;  // fill shows the cooldown
    Engine::Ref<Engine::Image> spellIcon;

    const Torvane::SpellAsset* SpellAsset() const { return spellAsset; }
    /// The battle's spell of the asset, or null (the battle has no spell of its type).
    Spells::Spell* Spell();
    bool IsReady() const { return isReady; }
    bool Iteractable() const { return iteractable; }
    Engine::Button* Button() const { return button.Get(); }

    /// Remembers the asset and the panel, and shows the asset's icon.
    void Init(const Torvane::SpellAsset& asset, SpellsPanel& panel);
    void SetIteractable(bool value);
    /// Starts the cooldown display: the image fills over the spell's cooldown.
    void OnSpellCasted();

    void Awake() override;
    void Update() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;

private:
    Engine::Ref<Engine::Button> button;
    const Torvane::SpellAsset* spellAsset = nullptr;  // owned by the spells caster: lives for the battle
    SpellsPanel* spellsPanel = nullptr;               // the panel above: same object tree
    Engine::Ref<Spells::Spell> spell;
    bool isReady = true;
    bool iteractable = true;
    bool coolingDown = false;
    float elapsed = 0.0f;
};

}  // namespace Torvane::UI
