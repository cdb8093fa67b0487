/*
 * Passes a button's press on as the component's own event; the button comes from the editor field
 * or else from the same object, and without one no press is relayed.
 */
#include "ui/game_quit_button.h"

#include "engine/ui/button.h"
#include "engine/core/game_object.h"

namespace Torvane::GameUI {

void GameQuitButton::Awake() {
    if (!button) button = gameObject().GetComponent<Engine::Button>();
    if (Engine::Button* widget = button.Get())
        widget->OnClick.Subscribe(Engine::Delegate(this, &GameQuitButton::OnButtonClick));
}

void GameQuitButton::OnDestroy() {
    if (Engine::Button* widget = button.Get())
        widget->OnClick.Unsubscribe(Engine::Delegate(this, &GameQuitButton::OnButtonClick));
}

void GameQuitButton::OnButtonClick() { onClicked.Invoke(); }

}  // namespace Torvane::GameUI
