#pragma once

#include <vector>

#include "data/race.h"
#include "data/spell_asset.h"
#include "engine/core/behaviour.h"
#include "engine/core/layer_mask.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace Torvane::Core::EventsBus::Events {
class GameSetReadyEvent;
}

namespace Torvane::Spells {
class Spell;
}

namespace Torvane {

class SpellsHolder;
class UserController;

/// Casts the user's spells: the spell assets of both races, each matched before the first
/// frame with the battle's spell of its type. A successful cast publishes SpellCastedEvent.
class SpellsCaster : public Engine::Behaviour {
public:
    // Editor fields.
    Engine::Ref<UserController> userController;
    std::vector<SpellAsset> spellAssets;  // fixed once the scene is built
    Engine::LayerMask mask;               // not read
    Engine::Vector3 lastCenter;           // not read

    const std::vector<SpellAsset>& SpellAssets() const { return spellAssets; }
    /// The battle's spell for one of this caster's assets (matched by type for others), or null.
    Spells::Spell* SpellOf(const SpellAsset& asset) const;
    /// Casts the asset's spell at `position` on the computer's side; true when it was cast.
    bool TryCastSpell(Engine::Vector3 position, const SpellAsset& asset);
    /// The user's race, known from GameSetReadyEvent.
    Torvane::Race PlayerRace() const { return playerRace; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameSetReady(const Core::EventsBus::Events::GameSetReadyEvent& event);
    SpellsHolder* FindHolder();

    Torvane::Race playerRace = Torvane::Race::None;
    Engine::Ref<SpellsHolder> spellsHolder;
    std::vector<Engine::Ref<Spells::Spell>> spells;  // spellAssets[i]'s spell
};

}  // namespace Torvane
