#include "match/duel_timer_controller.h"

#include "engine/core/time.h"
#include "core/popup.h"

namespace Torvane {

void DuelTimerController::Update() {
    if (!running) return;
    matchTimer -= Engine::Time::deltaTime();
    ITimerLabel* label = gameTimerLabel.Get();
    if (!label) return;
    label->UpdateTimerValue(matchTimer);
    if (popupIsOpen) return;
    // The label is shown once per match, at its first running frame.
    if (auto* popup = dynamic_cast<UI::Popup*>(label)) popup->Show();
    popupIsOpen = true;
}

}  // namespace Torvane
