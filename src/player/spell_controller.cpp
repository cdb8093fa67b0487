/*
 * Each frame the mouse position becomes a ground point by a raycast, the marker is placed there,
 * and a release tries the cast at that same point. With no spell set, no camera or no hit, Update
 * hides the marker and ends before it looks at the button. OnSpellCasted is raised only when
 * TryCast returns true.
 */
#include "player/spell_controller.h"

#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "engine/render/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/physics/physics.h"
#include "engine/core/transform.h"
#include "player/spell.h"
#include "player/spell_pointer.h"

namespace Torvane {

void SpellController::Awake() {
    if (auto* controller = Core::State::AppStateController::I(); controller && controller->CurrentState())
        controller->CurrentState()->GetManagerHolder().AddManager(this);
}

void SpellController::Update() {
    Spells::Spell* current = spell.Get();
    if (!current) {
        HidePointer();
        return;
    }
    Engine::Camera* camera = Engine::Camera::main();
    Engine::RaycastHit hit;
    if (!camera || !Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Input::mousePosition()), hit,
                                             Engine::Physics::Infinity, layerMask)) {
        HidePointer();
        return;
    }
    if (SpellPointer* pointer = spellPointer.Get()) {
        pointer->gameObject().SetActive(true);
        pointer->transform().SetPosition(hit.point + Engine::Vector3{0.0f, kPointerHeight, 0.0f});
        pointer->SetSize(current->Radius(), "SpellMarkerRing");
    }
    if (!Engine::Input::GetMouseButtonUp(0)) return;
    if (current->TryCast(hit.point, Torvane::Team::Team2)) OnSpellCasted.Invoke();
}

void SpellController::HidePointer() {
    SpellPointer* pointer = spellPointer.Get();
    // Update comes here on every frame without a target, so the activeSelf test keeps SetActive to
    // the frame where the marker really changes.
    if (pointer && pointer->gameObject().activeSelf()) pointer->gameObject().SetActive(false);
}

}  // namespace Torvane
