/*
 * Writes the player's rating into a text once, in Start; without a state controller, progress
 * manager or text nothing is written, and later changes are not followed.
 */
#include "ui/rating_ui.h"

#include <string>

#include "core/state/app_state_controller.h"
#include "engine/ui/text.h"
#include "progression/player_progress.h"

namespace Torvane {

void RatingUI::Start() {
    auto* states = Core::State::AppStateController::I();
    const PlayerProgress* progress = states ? states->GlobalManagerHolder().GetManager<PlayerProgress>() : nullptr;
    if (!progress) return;
    if (Engine::Text* text = ratingText.Get()) text->SetText(std::to_string(progress->Data().Rating));
}

}  // namespace Torvane
