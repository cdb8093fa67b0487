/*
 * Carries a spell from its button to the battlefield, with currentSpell as the state.
 * OnSpellChosen fills it and locks the camera, Update aims on each frame while it is set, and the
 * release leads through Aim to EndCast, which clears it and frees the camera. Before that,
 * GameSetReadyEvent has to arrive: its handler picks the spells of the user's race, gives them to
 * the panel and unlocks casting. Mana and the place for messages are both reached through
 * userController.
 */
#include "player/user_spell_caster.h"

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/build_cancel_event.h"
#include "buildings/events/building_chosen_event.h"
#include "core/events_bus/events/building_clicked_event.h"
#include "core/events_bus/events/building_deselected_event.h"
#include "core/events_bus/events/building_placed_event.h"
#include "core/manager_lookup.h"
#include "data/events/game_set_ready_event.h"
#include "core/pool.h"
#include "engine/render/camera.h"
#include "engine/core/debug.h"
#include "engine/ui/event_system.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "player/camera_mover.h"
#include "player/i_spells_panel.h"
#include "player/not_enogh_text.h"
#include "player/player_stats.h"
#include "player/spell.h"
#include "player/spell_pointer.h"
#include "player/spells_caster.h"
#include "player/user_controller.h"

namespace Torvane::Core {

namespace {

namespace Events = EventsBus::Events;

EventsBus::Interfaces::IEventBus& Bus() { return EventsBus::EventBusController::I().Bus(); }

}  // namespace

// Subscribing here rather than in Start means that a GameSetReadyEvent raised between the two is
// still received.
void UserSpellCaster::Awake() {
    Bus().Subscribe<Events::GameSetReadyEvent>(Engine::Delegate(this, &UserSpellCaster::OnGameSetReady));
    Bus().Subscribe<Events::BuildingChosenEvent>(Engine::Delegate(this, &UserSpellCaster::OnBuildingChosen));
    Bus().Subscribe<Events::BuildCancelEvent>(Engine::Delegate(this, &UserSpellCaster::OnBuildCancel));
    Bus().Subscribe<Events::BuildingPlacedEvent>(Engine::Delegate(this, &UserSpellCaster::OnBuildingPlaced));
    Bus().Subscribe<Events::BuildingClickedEvent>(Engine::Delegate(this, &UserSpellCaster::OnBuildingClicked));
    Bus().Subscribe<Events::BuildingDeselectedEvent>(Engine::Delegate(this, &UserSpellCaster::OnBuildingDeselected));
}

void UserSpellCaster::Start() {
    if (!cameraMover) cameraMover = FindManager<CameraMover>(StateRegistry());
    if (UI::ISpellsPanel* panel = spellsPanel.Get()) {
        panel->OnSpellClicked().Subscribe(Engine::Delegate(this, &UserSpellCaster::OnSpellChosen));
        subscribedToPanel = true;
    }
    // Keeps a marker that is active in the scene from showing before the first aim.
    HidePointer();
}

void UserSpellCaster::OnDestroy() {
    Bus().Unsubscribe<Events::GameSetReadyEvent>(Engine::Delegate(this, &UserSpellCaster::OnGameSetReady));
    Bus().Unsubscribe<Events::BuildingChosenEvent>(Engine::Delegate(this, &UserSpellCaster::OnBuildingChosen));
    Bus().Unsubscribe<Events::BuildCancelEvent>(Engine::Delegate(this, &UserSpellCaster::OnBuildCancel));
    Bus().Unsubscribe<Events::BuildingPlacedEvent>(Engine::Delegate(this, &UserSpellCaster::OnBuildingPlaced));
    Bus().Unsubscribe<Events::BuildingClickedEvent>(Engine::Delegate(this, &UserSpellCaster::OnBuildingClicked));
    Bus().Unsubscribe<Events::BuildingDeselectedEvent>(Engine::Delegate(this, &UserSpellCaster::OnBuildingDeselected));
    // The panel may be gone by now, and the flag is set only if Start subscribed to it.
    if (UI::ISpellsPanel* panel = spellsPanel.Get(); panel && subscribedToPanel)
        panel->OnSpellClicked().Unsubscribe(Engine::Delegate(this, &UserSpellCaster::OnSpellChosen));
}

void UserSpellCaster::OnGameSetReady(const Events::GameSetReadyEvent& event) {
    if (event.gameSet.userGameSet)
        playerRace = event.gameSet.userGameSet->Race();
    else
        Engine::Debug::LogError("UserSpellCaster '{}': the game set has no userGameSet; no spells are offered",
                                gameObject().name);
    // A repeated event replaces the list instead of adding to it.
    raceSpells.clear();
    if (const SpellsCaster* caster = spellsCaster.Get()) {
        // The list keeps pointers to the caster's own assets, so those must stay in place for as
        // long as the panel or RaceSpells() is used. Without a userGameSet, playerRace still holds
        // its earlier value, which is why the set is tested again here.
        for (const SpellAsset& asset : caster->SpellAssets())
            if (asset.Race == playerRace && event.gameSet.userGameSet) raceSpells.push_back(&asset);
    } else {
        Engine::Debug::LogError("UserSpellCaster '{}': spellsCaster is not set; no spells are offered",
                                gameObject().name);
    }
    // The panel is initialised and casting unlocked even when the list came out empty.
    if (UI::ISpellsPanel* panel = spellsPanel.Get()) panel->Init(raceSpells, userController.Get());
    Unlock();
}

void UserSpellCaster::OnSpellChosen(const SpellAsset& asset) {
    const SpellsCaster* caster = spellsCaster.Get();
    // An asset without a spell is ignored, and a spell already being aimed stays current.
    if (!caster || !caster->SpellOf(asset)) return;
    // Stored as a copy, so aiming does not depend on how long the caller's asset lives.
    currentSpell = asset;
    if (CameraMover* mover = cameraMover.Get()) mover->Lock();
}

void UserSpellCaster::Update() {
    // A lock hides the marker but keeps currentSpell, so aiming goes on after Unlock.
    if (locked || !currentSpell) {
        HidePointer();
        return;
    }
    // Read once, so that Aim and the EndCast below agree on whether this is the last frame of the
    // aim.
    const bool released = Engine::Input::GetMouseButtonUp(0);
    if (PlayerStats* stats = Stats())
        Aim(*stats, released);
    else
        HidePointer();
    // Must follow Aim, which dereferences currentSpell. It runs on every release, whether the
    // spell was cast, missed, was too dear or was taken back.
    if (released) EndCast();
}

void UserSpellCaster::Aim(PlayerStats& stats, bool released) {
    SpellsCaster* caster = spellsCaster.Get();
    const Spells::Spell* spell = caster ? caster->SpellOf(*currentSpell) : nullptr;
    if (!spell) return;
    // Mana equal to the cost is enough: with a cost of 30, 30 passes and 29 does not. On the
    // release frame no message is asked for, and EndCast hides the marker.
    if (stats.Mana() < spell->ManaCost()) {
        if (released) return;
        HidePointer();
        ShowMessage(kNotEnoughManaText);
        return;
    }
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    Engine::RaycastHit hit;
    // When the ray misses the mask, the marker stays where it last was, and a release there casts
    // nothing and costs nothing.
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Input::mousePosition()), hit,
                                  Engine::Physics::Infinity, raycastMask))
        return;
    ShowPointer(hit.point, spell->Radius());
    if (!released) return;
    // Letting go over the spell panel (or any other widget) takes the spell back: the ground
    // behind a button is not where the user aimed.
    if (PointerOverUI()) return;
    // Cost and type are copied before the cast, so what follows does not depend on what
    // TryCastSpell does to the spell.
    const int cost = spell->ManaCost();
    const Torvane::Data::SpellType type = currentSpell->SpellType;
    // Payment comes after success: with 50 mana and a cost of 30, a failed cast takes nothing.
    // Only a failed Ice spell explains itself to the user; other types fail without a message.
    if (caster->TryCastSpell(hit.point, *currentSpell))
        stats.TryConsumeMana(cost);
    else if (type == Torvane::Data::SpellType::Ice)
        ShowMessage(kColdBoltMissText);
}

void UserSpellCaster::EndCast() {
    currentSpell.reset();
    HidePointer();
    // Pairs with the Lock in OnSpellChosen; without it the camera would stay locked after the
    // first spell.
    if (CameraMover* mover = cameraMover.Get()) mover->Unlock();
}

void UserSpellCaster::ShowPointer(Engine::Vector3 point, float radius) {
    SpellPointer* pointer = spellRariusPointer.Get();
    if (!pointer) return;
    pointer->gameObject().SetActive(true);
    pointer->transform().SetPosition(point);
    // Dereferences currentSpell, so this method may be called only while a spell is being aimed.
    pointer->SetSize(radius, currentSpell->PointerTexture);
}

void UserSpellCaster::HidePointer() {
    SpellPointer* pointer = spellRariusPointer.Get();
    // Update calls this on every idle frame; the activeSelf test avoids deactivating the object
    // again each time.
    if (pointer && pointer->gameObject().activeSelf()) pointer->gameObject().SetActive(false);
}

void UserSpellCaster::ShowMessage(std::string_view message) {
    const UserController* user = userController.Get();
    Engine::RectTransform* holder = user ? user->GameUIHolder() : nullptr;
    if (!holder) {
        Engine::Debug::LogError("UserSpellCaster '{}': userController has no gameUIHolder; \"{}\" is not shown",
                                gameObject().name, message);
        return;
    }
    // A text from the pool is preferred, and a new one is created only when the pool gives none.
    // Both kinds are set up by the same Init at the end.
    NotEnoghText* text = Pool::I().Get<NotEnoghText>();
    if (!text) {
        if (popUpText.empty()) {
            Engine::Debug::LogError("UserSpellCaster '{}': popUpText is not set; \"{}\" is not shown",
                                    gameObject().name, message);
            return;
        }
        Engine::GameObject& created = Engine::World::Instantiate(popUpText, holder);
        text = created.GetComponent<NotEnoghText>();
        if (!text) {
            Engine::Debug::LogError("UserSpellCaster '{}': popUpText '{}' has no NotEnoghText", gameObject().name,
                                    popUpText.name());
            // Without this, each message tried with an unsuitable template would leave another
            // useless object under the holder.
            Engine::World::Destroy(created);
            return;
        }
    }
    text->Init(message, *holder, kMessageTime);
}

bool UserSpellCaster::PointerOverUI() const {
    if (const UserController* user = userController.Get()) return user->IsRaycastUI();
    // IsRaycastUI() asks the same question, so the answer does not change when userController is
    // unset.
    return Engine::EventSystem::IsPointerOverUI();
}

// Update asks for this only while a spell is aimed, so a missing PlayerStats is not logged on idle
// frames.
PlayerStats* UserSpellCaster::Stats() const {
    const UserController* user = userController.Get();
    PlayerStats* stats = user ? user->PlayerStats() : nullptr;
    if (!stats)
        Engine::Debug::LogError("UserSpellCaster '{}': userController has no PlayerStats; no spell can be paid for",
                                gameObject().name);
    return stats;
}

// A chosen building sets buildingNow, and either cancelling or placing it clears the flag again.
void UserSpellCaster::OnBuildingChosen(const Events::BuildingChosenEvent&) { buildingNow = true; }
void UserSpellCaster::OnBuildCancel(const Events::BuildCancelEvent&) { buildingNow = false; }
void UserSpellCaster::OnBuildingPlaced(const Events::BuildingPlacedEvent&) { buildingNow = false; }
void UserSpellCaster::OnBuildingClicked(const Events::BuildingClickedEvent&) { buildingSelected = true; }
void UserSpellCaster::OnBuildingDeselected(const Events::BuildingDeselectedEvent&) { buildingSelected = false; }

}  // namespace Torvane::Core
