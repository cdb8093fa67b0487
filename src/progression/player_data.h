#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/json_utility.h"

namespace Torvane {

/// The player progress record, kept by PlayerProgress as one JSON file: talents, talent
/// cards and the menu's win/loss rating.
struct PlayerData {
    static constexpr int kTalentKinds = 6;  // Skeleton .. Angel
    static constexpr int kCardSlots = 4;
    static constexpr int kDefaultWeight = 256;
    static constexpr int kNoCard = 0;
    static constexpr int kCardReady = -1;

    int Wins = 0;   // not changed by the game
    int Loses = 0;  // not changed by the game
    int Rating = 0;
    std::vector<int> Weights = std::vector<int>(kTalentKinds, kDefaultWeight);  // draw weight per unit kind
    std::vector<int> TalantLevels = std::vector<int>(kTalentKinds, 0);         // talent level per unit kind
    std::array<int, kCardSlots> CardsTimeToOpen{};  // per slot: 0 free, -1 ready, else seconds left
    int OpeningIndex = -1;                          // slot whose countdown runs; -1 none
    int BookSecondsToOpen = 0;                      // not used
    std::int64_t Ticks = 0;  // local time of the last recorded countdown state, 100 ns since 0001-01-01
    std::string version;     // the application version that wrote the record

    /// A record for a first start, written by `appVersion`.
    static PlayerData New(std::string appVersion);
    /// Puts a record read from disk into shape: six weights and levels (missing ones get the
    /// defaults, extra ones are dropped), an opening slot in range. True when it changed.
    bool Normalise();
};

TORVANE_JSON_RECORD(PlayerData, Wins, Loses, Rating, Weights, TalantLevels, CardsTimeToOpen, OpeningIndex,
                    BookSecondsToOpen, Ticks, version)

/// Local date and time as 100-nanosecond ticks since midnight, 1 January of year 1.
std::int64_t LocalTicksNow();
/// Whole seconds from `fromTicks` to `toTicks`, halves rounded to the even neighbour; 0 when
/// `toTicks` is earlier (a clock set back gives no time).
int SecondsBetweenTicks(std::int64_t fromTicks, std::int64_t toTicks);

}  // namespace Torvane
