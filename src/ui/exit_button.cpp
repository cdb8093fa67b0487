/*
 * Binds the press of a button to quitting the application, from waking until destruction; the
 * button is looked up on the same object when the editor set none.
 */
#include "ui/exit_button.h"

#include "engine/core/application.h"
#include "engine/ui/button.h"
#include "engine/core/game_object.h"

namespace Torvane {

void ExitButton::Awake() {
    if (!btn) btn = gameObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = btn.Get()) button->OnClick.Subscribe(Engine::Delegate(this, &ExitButton::OnPressed));
}

void ExitButton::OnDestroy() {
    if (Engine::Button* button = btn.Get()) button->OnClick.Unsubscribe(Engine::Delegate(this, &ExitButton::OnPressed));
}

void ExitButton::OnPressed() { Engine::Application::Quit(); }

}  // namespace Torvane
