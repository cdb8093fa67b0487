/*
 * Carries out the end screen's requests on one result canvas, handing the campaign or duel form on
 * to the confirmation field and switching the rating to match; a missing canvas is logged as an
 * error, a missing field or rating is passed over.
 */
#include "ui/end_game_canvas.h"

#include "engine/ui/canvas.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "ui/agree_field.h"

namespace Torvane {

void EndGameCanvas::SetActive(bool active) {
    if (Engine::Canvas* shown = canvas.Get())
        shown->SetEnabled(active);
    else
        Engine::Debug::LogError("{} '{}': canvas is not set", "EndGameCanvas", gameObject().name);
}

void EndGameCanvas::SetMapView() {
    if (AgreeField* field = agreeField.Get()) field->SetMapView();
    ShowRating(false);
}

void EndGameCanvas::SetPVPView(bool hideRank) {
    if (AgreeField* field = agreeField.Get()) field->SetPVPView();
    ShowRating(!hideRank);
}

void EndGameCanvas::ShowRating(bool shown) {
    if (Engine::Transform* rating = raitingField.Get()) rating->gameObject().SetActive(shown);
}

}  // namespace Torvane
