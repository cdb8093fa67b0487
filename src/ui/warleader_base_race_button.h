#pragma once

#include "core/events_bus/events/race_chosen_event.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Image;
}

namespace Torvane {

class WarleaderRaceHolder;

/// A race button of the warleader window: owns a race-chosen event for its race and hears
/// every race choice.
class WarleaderBaseRaceButton : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> buttonImage;

    const RaceConfig* Config() const { return raceEvent.UserRaceConfig(); }
    WarleaderRaceHolder* RaceHolder() const { return raceHolder.Get(); }

    /// Takes its race and the holder and starts listening for race choices.
    virtual void Init(const RaceConfig* config, WarleaderRaceHolder* holder);
    virtual void OnRaceChanged(const RaceChosenEvent& event) = 0;

    void OnDestroy() override;

protected:
    void Announce();
    void ShowForeground(const RaceConfig* config, bool enabled);

    RaceChosenEvent raceEvent;
    Engine::Ref<WarleaderRaceHolder> raceHolder;

private:
    bool subscribed = false;
};

}  // namespace Torvane
