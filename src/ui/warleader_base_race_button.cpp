/*
 * Common base of the race buttons, tied together by the event bus. Init puts the race into the
 * button's own event and subscribes; Announce publishes that event, and the choice comes back to
 * the listening buttons through OnRaceChanged.
 */
#include "ui/warleader_base_race_button.h"

#include "core/events_bus/event_bus_controller.h"
#include "data/race_config.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "ui/warleader_race_holder.h"

namespace Torvane {

using Core::EventsBus::EventBusController;

void WarleaderBaseRaceButton::Init(const RaceConfig* config, WarleaderRaceHolder* holder) {
    raceEvent.SetUserConfig(config);
    auto& bus = EventBusController::I().Bus();
    // Init may run again on a button that already listens. Dropping the earlier subscription first
    // keeps a single one, so a choice is not handled twice.
    if (subscribed) bus.Unsubscribe<RaceChosenEvent>(Engine::Delegate(this, &WarleaderBaseRaceButton::OnRaceChanged));
    bus.Subscribe<RaceChosenEvent>(Engine::Delegate(this, &WarleaderBaseRaceButton::OnRaceChanged));
    subscribed = true;
    raceHolder = holder;
}

void WarleaderBaseRaceButton::OnDestroy() {
    if (subscribed)
        EventBusController::I().Bus().Unsubscribe<RaceChosenEvent>(
            Engine::Delegate(this, &WarleaderBaseRaceButton::OnRaceChanged));
}

void WarleaderBaseRaceButton::Announce() {
    // A copy: handlers may start a new announcement of this button's event.
    RaceChosenEvent chosen = raceEvent;
    EventBusController::I().Bus().Publish(chosen);
}

void WarleaderBaseRaceButton::ShowForeground(const RaceConfig* config, bool enabled) {
    Engine::Image* image = buttonImage.Get();
    // Without an image or a race the picture stays as it is.
    if (!image || !config) return;
    image->sprite = Engine::SpriteRegistry::Find(enabled ? config->EnForeGroundSprite() : config->DisForeGroundSprite());
}

}  // namespace Torvane
