#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "ui/end_game_ui.h"

namespace Torvane::Engine {
class Canvas;
class Transform;
}  // namespace Torvane::Engine

namespace Torvane {

class AgreeField;

/// What the win and the loss canvas share: a canvas of the end-of-match screen, its
/// confirmation field in the campaign's or the duel's form, and the rating.
class EndGameCanvas : public Engine::Behaviour, public IEndGameCanvas {
public:
    // Editor fields.
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<AgreeField> agreeField;
    Engine::Ref<Engine::Transform> raitingField;

    /// Enables or disables the canvas.
    void SetActive(bool active) override;
    /// The campaign form; no rating.
    void SetMapView() override;
    /// The duel form; the rating shows unless `hideRank`.
    void SetPVPView(bool hideRank) override;

private:
    void ShowRating(bool shown);
};

}  // namespace Torvane
