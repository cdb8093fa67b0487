#pragma once

#include <vector>

#include "engine/core/routine.h"
#include "ui/warleader_base_race_button.h"

namespace Torvane {

/// The large race picture in the middle of the warleader window. At every menu start it
/// announces the stored race ("LastRace"), which is how the race service and the game-set
/// provider learn it; afterwards it shows whichever race is chosen.
class WarleaderRaceButton : public WarleaderBaseRaceButton {
public:
    std::vector<const RaceConfig*> raceConfig;  // Kingdom, Immortals

    const RaceConfig* CurrentRaceConfig() const { return currentRaceConfig; }

    /// The stored race's picture now, its announcement at the end of the frame.
    void Start() override;
    void OnRaceChanged(const RaceChosenEvent& event) override;

private:
    Engine::Routine AnnounceAtEndOfFrame();

    const RaceConfig* currentRaceConfig = nullptr;
};

}  // namespace Torvane
