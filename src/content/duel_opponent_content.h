#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace Torvane {
class GameAIController;
namespace Config {
class BaseBuildingConfig;
}
}  // namespace Torvane

namespace Torvane::Content {

/// What the duel's computer side may build, per race: the lists it draws its three buildings
/// for the match from. Only buildings that field units are on them, so every draw is an army
/// and no draw holds a barrel, which only ever pays or helps the user. docs/balance.md gives
/// the reasons.
class DuelOpponentContent {
public:
    static constexpr std::string_view kKingdomBuildings[] = {"Tent", "GryphonAviary", "AltarOfKings",
                                                             "BallistaAngar"};
    static constexpr std::string_view kImmortalsBuildings[] = {"Graveyard", "SpiritTower", "AxeBarrack",
                                                               "AltarOfDarkness", "FallenSoulAviary"};

    /// The building configurations named, in order; a missing one is logged and left out.
    static std::vector<Config::BaseBuildingConfig*> Buildings(std::span<const std::string_view> names);
    /// Gives the opponent both lists.
    static void Apply(GameAIController& opponent);
};

}  // namespace Torvane::Content
