#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "data/race.h"
#include "data/spell_asset.h"
#include "engine/core/layer_mask.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "player/user_ability.h"

namespace Torvane {
class CameraMover;
class PlayerStats;
class SpellPointer;
class SpellsCaster;
class UserController;
}  // namespace Torvane

namespace Torvane::UI {
class ISpellsPanel;
}

namespace Torvane::Core::EventsBus::Events {
class BuildCancelEvent;
class BuildingChosenEvent;
class BuildingClickedEvent;
class BuildingDeselectedEvent;
class BuildingPlacedEvent;
class GameSetReadyEvent;
}  // namespace Torvane::Core::EventsBus::Events

namespace Torvane::Core {

/// Casting by touch: a press on a spell button picks the spell, a marker of its radius
/// follows the finger over the battlefield, and the release casts it there on the computer's
/// side. Mana is charged only for a spell that was cast. Locked until the game sets are ready.
class UserSpellCaster : public UserAbility {
public:
    // Editor fields.
    Engine::Ref<UI::ISpellsPanel> spellsPanel;
    Engine::Ref<SpellsCaster> spellsCaster;
    Engine::Ref<UserController> userController;      // mana, the interface hit test, the message holder
    Engine::Ref<SpellPointer> spellRariusPointer;    // the ground marker
    Engine::LayerMask raycastMask;                   // the ground
    Engine::Prefab popUpText;                        // a NotEnoghText, when the pool has none
    Engine::Ref<CameraMover> cameraMover;            // the battle's when unset

    static constexpr float kMessageTime = 2.0f;  // seconds before a message fades
    static constexpr std::string_view kNotEnoughManaText = "Not enough mana";
    static constexpr std::string_view kColdBoltMissText = "Cast this spell over enemy building!";

    void Unlock() override { locked = false; }
    void Lock() override { locked = true; }

    /// A press on a spell button: an asset with a spell becomes the one being aimed, and the
    /// camera stops following the finger.
    void OnSpellChosen(const SpellAsset& asset);

    bool Locked() const { return locked; }
    /// The spell being aimed, or null.
    const SpellAsset* CurrentSpell() const { return currentSpell ? &*currentSpell : nullptr; }
    Torvane::Race PlayerRace() const { return playerRace; }
    /// The spells of the user's race handed to the panel, in the caster's order.
    const std::vector<const SpellAsset*>& RaceSpells() const { return raceSpells; }
    bool BuildingNow() const { return buildingNow; }
    bool BuildingSelected() const { return buildingSelected; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnGameSetReady(const EventsBus::Events::GameSetReadyEvent& event);
    void OnBuildingChosen(const EventsBus::Events::BuildingChosenEvent& event);
    void OnBuildCancel(const EventsBus::Events::BuildCancelEvent& event);
    void OnBuildingPlaced(const EventsBus::Events::BuildingPlacedEvent& event);
    void OnBuildingClicked(const EventsBus::Events::BuildingClickedEvent& event);
    void OnBuildingDeselected(const EventsBus::Events::BuildingDeselectedEvent& event);

    void Aim(PlayerStats& stats, bool released);
    void EndCast();
    void ShowPointer(Engine::Vector3 point, float radius);
    void HidePointer();
    void ShowMessage(std::string_view message);
    bool PointerOverUI() const;
    PlayerStats* Stats() const;

    Torvane::Race playerRace = Torvane::Race::None;
    std::vector<const SpellAsset*> raceSpells;
    std::optional<SpellAsset> currentSpell;
    bool buildingNow = false;       // not read
    bool buildingSelected = false;  // not read
    bool locked = true;
    bool subscribedToPanel = false;
};

}  // namespace Torvane::Core
