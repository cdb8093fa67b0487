#pragma once

#include <memory>
#include <optional>

#include "core/events_bus/events/race_chosen_event.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Config {
class RaceSet;
}

namespace Torvane::Warleaders {
struct WarleadersConfig;
}

namespace Torvane {
class PlayerGameSet;
class PlayerGameSetController;
}  // namespace Torvane

namespace Torvane::MainMenu {

/// Prepares the two sides' game sets in the main menu: the player's from the game-set
/// controller, the opponent's from the other race with its warleader's first level.
class GameSetProvider : public Engine::Behaviour {
public:
    // Editor fields; assets live for the whole run.
    const Config::RaceSet* raceSet = nullptr;
    std::shared_ptr<const Warleaders::WarleadersConfig> warleadersConfig;

    /// Publishes GameSetReadyEvent with the player's and the opponent's sets and forgets the
    /// race choice. False, with an error logged, when no race has been chosen or there is no
    /// opponent set ("Race has not been chosen", "No suitable race config for bot").
    bool PrepareGameSet();
    /// Publishes RestartGameEvent.
    void StartNewGame();
    /// Quits the application.
    void ExitGame();

    bool HasRaceChoice() const { return raceChosenEvent.has_value(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnRaceChosen(const RaceChosenEvent& event);
    /// The opponent's set, or null when the race set holds no other race or its warleader has
    /// no level.
    std::shared_ptr<PlayerGameSet> BotGameSet(const PlayerGameSet& playerSet) const;

    std::optional<RaceChosenEvent> raceChosenEvent;
    Engine::Ref<PlayerGameSetController> playerGameSetController;
};

}  // namespace Torvane::MainMenu
