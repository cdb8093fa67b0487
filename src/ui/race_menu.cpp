/*
 * Builds one button per race configuration and turns a click on one into a published
 * RaceChosenEvent. Start fills raceButtons; OnClick and OnDestroy walk that list, so they reach
 * only buttons that were fully set up.
 */
#include "ui/race_menu.h"

#include "core/events_bus/event_bus_controller.h"
#include "data/race_set.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "ui/main_menu_race_button.h"

namespace Torvane::MainMenu {

void RaceMenu::Start() {
    if (!raceSet || buttonTemplate.empty()) {
        Engine::Debug::LogError("RaceMenu '{}': {} is not set; no race buttons", name(),
                                raceSet ? "the button template" : "raceSet");
        return;
    }
    // Without a holder the buttons go under this object.
    Engine::Transform* parent = holder ? holder.Get() : &transform();
    for (RaceConfig* config : raceSet->RaceConfigs()) {
        Engine::GameObject& object = Engine::World::Instantiate(buttonTemplate, parent);
        RaceButton* button = object.GetComponentInChildren<RaceButton>(true);
        // The same template serves each race, so the first failure ends the loop instead of
        // repeating the error.
        if (!button) {
            Engine::Debug::LogError("RaceMenu '{}': the button template has no MainMenu::RaceButton", name());
            return;
        }
        button->Init(config);
        button->Click.Subscribe(Engine::Delegate(this, &RaceMenu::OnClick));
        raceButtons.emplace_back(button);
    }
}

void RaceMenu::OnDestroy() {
    for (const auto& ref : raceButtons)
        if (RaceButton* button = ref.Get()) button->Click.Unsubscribe(Engine::Delegate(this, &RaceMenu::OnClick));
}

void RaceMenu::OnClick(const RaceConfig* config) {
    // ShowDisabled is called on the whole list, the clicked button included, before the event goes
    // out.
    for (const auto& ref : raceButtons)
        if (RaceButton* button = ref.Get()) button->ShowDisabled();
    // Created on the first click and reused after that, with the configuration replaced each time.
    if (!raceChosenEvent) raceChosenEvent.emplace();
    raceChosenEvent->SetUserConfig(config);
    Core::EventsBus::EventBusController::I().Bus().Publish(*raceChosenEvent);
}

}  // namespace Torvane::MainMenu
