/*
 * Finds the level number popup at scene start and shows it after a delay with the number from the
 * game context.
 */
#include "match/waves_scene_controller.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "match/game_context.h"
#include "core/popup.h"
#include "core/popup_manager.h"

namespace Torvane {

void WavesSceneController::Start() {
    BaseGameSceneController::Start();
    if (UI::PopupManager* popups = popupManager.Get()) levelIdPopup = popups->GetPopup<ILevelIdPopup>();
    if (!levelIdPopup) {
        Engine::Debug::LogError("{}: no LevelIdPopup under the PopupManager; the level number is not shown",
                                gameObject().name);
        return;
    }
    StartCoroutine(ShowLevelId());
}

Engine::Routine WavesSceneController::ShowLevelId() {
    // Popup and context are fetched only after the wait, since either may have gone meanwhile.
    co_await Engine::WaitForSeconds(delay);
    ILevelIdPopup* popup = levelIdPopup.Get();
    const GameContext* context = GameContext::I();
    if (!popup || !context || !context->WaveLevelConfig()) co_return;
    popup->SetLevelLabel(context->WaveLevelConfig()->LevelId);
    // ILevelIdPopup has no Show, so the popup is reached through its other base.
    if (auto* shown = dynamic_cast<UI::Popup*>(popup)) shown->Show();
}

}  // namespace Torvane
