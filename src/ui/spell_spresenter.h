#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane {
class SpellsCaster;
class UserController;
struct SpellAsset;
}  // namespace Torvane

namespace Torvane::Core::EventsBus::Events {
class GameSetReadyEvent;
}

namespace Torvane::UI {

class SpellPresenter;

/// The alternative spell display: one presenter per spell of the user's race, with the
/// spell's icon and the shape to draw for it, lit while the user's mana pays for it.
class SpellSpresenter : public Engine::Behaviour {
public:
    /// Shape sprites are named this plus the spell type ("SpellShape/Meteor").
    static constexpr const char* kShapeSpritePrefix = "SpellShape/";

    // Editor fields.
    Engine::Ref<UserController> userController;
    std::vector<Engine::Ref<SpellPresenter>> spellPresenters;
    Engine::Ref<SpellsCaster> spellCaster;

    /// The spells of the user's race, in the caster's order; set when the game set is ready.
    const std::vector<const SpellAsset*>& SpellAssets() const { return spellAssets; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnGameSetReady(const Core::EventsBus::Events::GameSetReadyEvent& event);

    std::vector<const SpellAsset*> spellAssets;  // owned by the caster: live for the battle
};

}  // namespace Torvane::UI
