/*
 * Hands the races to the buttons on waking, then listens on the bus for the choice and keeps it
 * for CurrentRace.
 */
#include "ui/warleader_race_holder.h"

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/race_chosen_event.h"
#include "ui/warleader_base_race_button.h"

namespace Torvane {

using Core::EventsBus::EventBusController;

void WarleaderRaceHolder::Awake() {
    // Paired by index up to the shorter list: with three buttons and two races the third button
    // gets no Init.
    for (std::size_t i = 0; i < raceButtons.size() && i < raceConfigs.size(); ++i)
        if (WarleaderBaseRaceButton* button = raceButtons[i].Get()) button->Init(raceConfigs[i], this);
    EventBusController::I().Bus().Subscribe<RaceChosenEvent>(Engine::Delegate(this, &WarleaderRaceHolder::OnRaceChosen));
    subscribed = true;
    currentRace = raceConfigs.empty() ? nullptr : raceConfigs.front();
}

void WarleaderRaceHolder::OnDestroy() {
    if (subscribed)
        EventBusController::I().Bus().Unsubscribe<RaceChosenEvent>(
            Engine::Delegate(this, &WarleaderRaceHolder::OnRaceChosen));
}

void WarleaderRaceHolder::OnRaceChosen(const RaceChosenEvent& event) {
    // A routine needs an active object, so an inactive holder takes the race at once.
    if (gameObject().activeInHierarchy())
        StartCoroutine(TakeAtEndOfFrame(event.UserRaceConfig()));
    else
        currentRace = event.UserRaceConfig();
}

Engine::Routine WarleaderRaceHolder::TakeAtEndOfFrame(const RaceConfig* config) {
    // Until the frame ends, CurrentRace still gives the previous race, also to other handlers of
    // the same event.
    co_await Engine::WaitForEndOfFrame();
    currentRace = config;
}

}  // namespace Torvane
