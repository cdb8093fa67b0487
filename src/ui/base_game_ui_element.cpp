/*
 * Connects a UI element to the game's pause and continue events for as long as it lives: Awake
 * subscribes two handlers, which do nothing here, and OnDestroy removes them.
 */
#include "ui/base_game_ui_element.h"

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/game_continue_event.h"
#include "core/events_bus/events/game_pause_event.h"

namespace Torvane::GameUI {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::GameContinueEvent;
using Core::EventsBus::Events::GamePauseEvent;

void BaseGameUIElement::OnGamePaused(const GamePauseEvent&) {}
void BaseGameUIElement::OnGameContinue(const GameContinueEvent&) {}

void BaseGameUIElement::Awake() {
    auto& bus = EventBusController::I().Bus();
    bus.Subscribe<GamePauseEvent>(Engine::Delegate(this, &BaseGameUIElement::OnGamePaused));
    bus.Subscribe<GameContinueEvent>(Engine::Delegate(this, &BaseGameUIElement::OnGameContinue));
    // Lets OnDestroy leave the bus alone when Awake never ran.
    subscribed = true;
}

void BaseGameUIElement::OnDestroy() {
    if (!subscribed) return;
    auto& bus = EventBusController::I().Bus();
    // These delegates hold this object's pointer, so each Subscribe in Awake needs its matching
    // Unsubscribe here.
    bus.Unsubscribe<GamePauseEvent>(Engine::Delegate(this, &BaseGameUIElement::OnGamePaused));
    bus.Unsubscribe<GameContinueEvent>(Engine::Delegate(this, &BaseGameUIElement::OnGameContinue));
}

}  // namespace Torvane::GameUI
