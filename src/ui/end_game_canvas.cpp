#include "ui/end_game_canvas.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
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

void EndGameCanvas::SetReason(std::string_view reason) {
    if (Engine::Text* label = reasonText.Get()) label->SetText(std::string(reason));
}

void EndGameCanvas::SetRating(int rating, int change) {
    if (Engine::Text* label = ratingText.Get()) label->SetText(fmt::format("Rating {} ({:+d})", rating, change));
}

void EndGameCanvas::ShowRating(bool shown) {
    if (Engine::Transform* rating = raitingField.Get()) rating->gameObject().SetActive(shown);
}

}  // namespace Torvane
