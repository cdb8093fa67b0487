#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/race.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Torvane::MainMenu {
class GameSetProvider;
}

namespace Torvane::Core::EventsBus::Events {
class GameSetReadyEvent;
}

namespace Torvane {
class PlayerGameSet;
}

namespace Torvane::Content {

/// How the next duel started from the command line is played.
struct DuelOptions {
    Torvane::Race race = Torvane::Race::Kingdom;
    /// The opponent's race; none: the other race, as the menu gives it.
    std::optional<Torvane::Race> opponentRace;
    /// Stored as the player's duel rating before the duel (the opponent's strength follows
    /// it); none: the profile's own.
    std::optional<int> rating;
    /// The user's side is played by the autoplayer through scripted input.
    bool autoplay = false;
    /// Where the match report goes when the duel ends; empty: no report.
    std::string reportPath;
    /// Quit the application once the end-of-match screen is up (headless autoplay).
    bool quitWhenDone = false;
};

/// Enters the duel as the main menu would, without the menu: the launch scene's persistent
/// objects, the race service and the keeper of the player's set, then the race choice, the
/// player's three buildings, both game sets and MainGameState, which loads "MainScene".
class DuelLauncher : public Engine::Behaviour {
public:
    static constexpr const char* kSceneName = "DuelLaunch";

    /// "Kingdom" or "Immortals"; nothing for any other text.
    static std::optional<Torvane::Race> ParseRace(std::string_view text);

    static void SetOptions(DuelOptions options);
    static const DuelOptions& Options();

    /// The launch scene without its launcher, plus the menu's race and set keepers and this
    /// behaviour (call through the scene manager).
    static void Build();

    Engine::Ref<MainMenu::GameSetProvider> gameSetProvider;

    void Start() override;

    /// True once MainGameState has been entered.
    bool Launched() const { return launched; }

private:
    Engine::Routine EnterDuel();
    static void AddSetKeepers();
    void OnGameSetReady(const Core::EventsBus::Events::GameSetReadyEvent& event);
    bool PrepareGameSets();
    static void StoreRating(int rating);
    std::shared_ptr<PlayerGameSet> OpponentSet(Torvane::Race race) const;

    bool launched = false;
};

}  // namespace Torvane::Content
