/*
 * Switches between two button holders: each view shows one and hides the other, and a holder that
 * is not set is skipped.
 */
#include "ui/agree_field.h"

#include "engine/core/game_object.h"

namespace Torvane {

namespace {

void SetShown(const Engine::Ref<Engine::GameObject>& holder, bool shown) {
    if (Engine::GameObject* object = holder.Get()) object->SetActive(shown);
}

}  // namespace

void AgreeField::SetMapView() {
    SetShown(mapButtonsHolder, true);
    SetShown(pvpButtonsHolder, false);
}

void AgreeField::SetPVPView() {
    SetShown(mapButtonsHolder, false);
    SetShown(pvpButtonsHolder, true);
}

}  // namespace Torvane
