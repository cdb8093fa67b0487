#pragma once

#include <vector>

namespace Torvane {
class BotController;
}

namespace Torvane::Content {

/// One scripted build order of the bot: the building asset of each step, in order, and the
/// bot's place for each (an index into its places).
struct BotBuildOrder {
    struct Step {
        const char* building;
        int place;
    };
    std::vector<Step> steps;
};

/// The scripted bot of the duel: its places on its half (two rows in front of its castle,
/// as the duel opponent's), its build orders (the Immortals' two, then the Kingdom's two),
/// and its behaviour. Built active, so it has woken when the duel starts it.
class BotOpponentParts {
public:
    static constexpr int kPlaces = 8;
    static constexpr int kStrategiesForRace = 2;
    static constexpr float kTurnTime = 2.0f;
    static constexpr float kProbabilityOfBuild = 0.6f;

    /// The shipped build orders, Immortals first.
    static const std::vector<BotBuildOrder>& BuildOrders();
    /// The bot with its places, build orders and behaviour, under one object.
    static BotController& Add();
};

}  // namespace Torvane::Content
