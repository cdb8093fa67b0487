#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Torvane {

class RaceChosenEvent;
class RaceConfig;
class WarleaderBaseRaceButton;

/// Gives the warleader window's race buttons their races and remembers the chosen one.
class WarleaderRaceHolder : public Engine::Behaviour {
public:
    // Editor fields, parallel.
    std::vector<Engine::Ref<WarleaderBaseRaceButton>> raceButtons;
    std::vector<const RaceConfig*> raceConfigs;

    const RaceConfig* CurrentRace() const { return currentRace; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnRaceChosen(const RaceChosenEvent& event);
    Engine::Routine TakeAtEndOfFrame(const RaceConfig* config);

    const RaceConfig* currentRace = nullptr;
    bool subscribed = false;
};

}  // namespace Torvane
