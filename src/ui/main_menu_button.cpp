/*
 * Turns a button press into an event on the bus, so this class needs no knowledge of what handles
 * the exit.
 */
#include "ui/main_menu_button.h"

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/exit_to_main_menu_event.h"
#include "engine/ui/button.h"
#include "engine/core/game_object.h"

namespace Torvane::GameUI {

void MainMenuButton::Awake() {
    // A button set in the editor wins; storing the found one lets OnDestroy unsubscribe from it.
    if (!btn) btn = gameObject().GetComponent<Engine::Button>();
    if (Engine::Button* widget = btn.Get()) widget->OnClick.Subscribe(Engine::Delegate(this, &MainMenuButton::OnClick));
}

void MainMenuButton::OnDestroy() {
    if (Engine::Button* widget = btn.Get())
        widget->OnClick.Unsubscribe(Engine::Delegate(this, &MainMenuButton::OnClick));
}

void MainMenuButton::OnClick() {
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::ExitToMainMenuEvent());
}

}  // namespace Torvane::GameUI
