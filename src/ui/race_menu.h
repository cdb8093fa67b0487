#pragma once

#include <optional>
#include <vector>

#include "core/events_bus/events/race_chosen_event.h"
#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace Torvane::Config {
class RaceSet;
}

namespace Torvane::Engine {
class Transform;
}

namespace Torvane::MainMenu {

class RaceButton;

/// A list of the race set's races, one button each; a click announces that race.
class RaceMenu : public Engine::Behaviour {
public:
    // Editor fields.
    const Config::RaceSet* raceSet = nullptr;  // an asset: lives for the whole run
    Engine::Ref<Engine::Transform> holder;
    Engine::Prefab buttonTemplate;

    const std::vector<Engine::Ref<RaceButton>>& RaceButtons() const { return raceButtons; }

    /// A button per race of the set, under holder.
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick(const RaceConfig* config);

    std::optional<RaceChosenEvent> raceChosenEvent;
    std::vector<Engine::Ref<RaceButton>> raceButtons;
};

}  // namespace Torvane::MainMenu
