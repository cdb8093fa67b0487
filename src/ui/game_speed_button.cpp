/*
 * Changes the shared game speed by button or key and keeps the label in step with it. The label is
 * compared with the speed in force every frame, whoever set it.
 */
#include "ui/game_speed_button.h"

#include "engine/core/delegate.h"
#include "engine/core/input.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "match/game_speed.h"

namespace Torvane::GameUI {

namespace {

// Key i picks step i, so the order must follow kSteps.
constexpr Engine::KeyCode kKeys[Core::GameSpeed::kSteps.size()] = {
    Engine::KeyCode::Alpha1, Engine::KeyCode::Alpha2, Engine::KeyCode::Alpha3, Engine::KeyCode::Alpha4};

}  // namespace

void GameSpeedButton::Start() {
    if (Engine::Button* widget = button.Get()) {
        widget->OnClick.Subscribe(Engine::Delegate(this, &GameSpeedButton::OnClick));
        // Remembers that Start subscribed, since OnDestroy may come without it.
        listening = true;
    }
    Refresh();
}

void GameSpeedButton::OnDestroy() {
    if (!listening) return;
    if (Engine::Button* widget = button.Get())
        widget->OnClick.Unsubscribe(Engine::Delegate(this, &GameSpeedButton::OnClick));
}

void GameSpeedButton::OnClick() {
    Core::GameSpeed::Cycle();
    Refresh();
}

void GameSpeedButton::Update() {
    for (std::size_t i = 0; i < Core::GameSpeed::kSteps.size(); ++i)
        if (Engine::Input::GetKeyDown(kKeys[i])) Core::GameSpeed::Set(Core::GameSpeed::kSteps[i]);
    Refresh();
}

void GameSpeedButton::Refresh() {
    const float speed = Core::GameSpeed::Current();
    // An unchanged speed leaves the text alone; the initial -1 matches no step, so the first call
    // fills the label.
    if (speed == shown) return;
    shown = speed;
    if (Engine::Text* text = label.Get()) text->SetText(Core::GameSpeed::Label(speed));
}

}  // namespace Torvane::GameUI
