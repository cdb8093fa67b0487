/*
 * Keeps one race value in step with the button's picture, the stored preference and the event bus.
 * A press flips the race, publishes the matching configuration, then shows and stores the race; a
 * choice that arrives over the bus goes through OnRaceChosen and ends in the same picture and
 * preference. Start reads the preference before it subscribes, and Lock makes OnPressed return
 * early.
 */
#include "ui/race_button.h"

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/race_chosen_event.h"
#include "core/pref_keys.h"
#include "data/race_config.h"
#include "engine/ui/button.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/storage/player_prefs.h"

namespace Torvane {

using Core::EventsBus::EventBusController;

namespace {
// Index into raceConfigs and sideSprites; a race other than Immortals maps to 0.
std::size_t Slot(Race race) { return race == Race::Immortals ? 1 : 0; }
}  // namespace

void RaceButton::Awake() {
    if (Engine::Button* widget = button.Get()) widget->OnClick.Subscribe(Engine::Delegate(this, &RaceButton::OnPressed));
}

void RaceButton::Start() {
    // Only a missing key or the exact text "Kingdom" gives Kingdom; other stored text selects
    // Immortals.
    const bool kingdom = !Engine::PlayerPrefs::HasKey(Core::PrefKeys::LastRace) ||
                         Engine::PlayerPrefs::GetString(Core::PrefKeys::LastRace) == "Kingdom";
    race = kingdom ? Race::Kingdom : Race::Immortals;
    ShowRace();
    EventBusController::I().Bus().Subscribe<RaceChosenEvent>(Engine::Delegate(this, &RaceButton::OnRaceChosen));
    subscribed = true;
}

void RaceButton::OnDestroy() {
    if (Engine::Button* widget = button.Get())
        widget->OnClick.Unsubscribe(Engine::Delegate(this, &RaceButton::OnPressed));
    // If Start has not run, there is no bus subscription to remove.
    if (subscribed)
        EventBusController::I().Bus().Unsubscribe<RaceChosenEvent>(Engine::Delegate(this, &RaceButton::OnRaceChosen));
}

void RaceButton::ShowRace() {
    if (Engine::Image* image = raceImage.Get()) image->sprite = sideSprites[Slot(race)];
}

void RaceButton::StoreRace() const {
    Engine::PlayerPrefs::SetString(Core::PrefKeys::LastRace, race == Race::Kingdom ? "Kingdom" : "Immortals");
}

void RaceButton::OnPressed() {
    // Checked here as well as on the widget, so a direct call does nothing while locked either.
    if (locked) return;
    wasMe = true;
    race = race == Race::Kingdom ? Race::Immortals : Race::Kingdom;
    const RaceConfig* config = raceConfigs[Slot(race)];
    if (!config) {
        Engine::Debug::LogError("RaceButton '{}': no race configuration for {}", name(),
                                race == Race::Kingdom ? "Kingdom" : "Immortals");
        return;
    }
    RaceChosenEvent chosen;
    chosen.SetUserConfig(config);
    EventBusController::I().Bus().Publish(chosen);
    ShowRace();
    StoreRace();
}

void RaceButton::OnRaceChosen(const RaceChosenEvent& event) {
    // An event without a user configuration leaves the race, the picture and the preference as
    // they are.
    if (!event.UserRaceConfig()) return;
    race = event.UserRaceConfig()->Race() == Race::Kingdom ? Race::Kingdom : Race::Immortals;
    StoreRace();
    ShowRace();
}

void RaceButton::Lock(bool lock) {
    locked = lock;
    if (Engine::Button* widget = button.Get()) widget->SetInteractable(!lock);
    if (Engine::GameObject* overlay = lockObject.Get()) overlay->SetActive(lock);
}

}  // namespace Torvane
