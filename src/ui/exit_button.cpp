#include "ui/exit_button.h"

#include "engine/application.h"
#include "engine/button.h"
#include "engine/game_object.h"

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
