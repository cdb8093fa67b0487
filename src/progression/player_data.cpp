/*
 * Creates and repairs the progress record and does the tick arithmetic behind the card countdowns.
 * Normalise brings a loaded record into the ranges that code indexing its lists and slots relies
 * on.
 */
#include "progression/player_data.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/local_time.h"

namespace Torvane {

namespace {
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFromYearOneTo1970 = 62'135'596'800;

// Existing values are kept and new ones go at the end: weights of 10 and 20 become 10, 20, 256,
// 256, 256, 256.
bool Resize(std::vector<int>& list, int value) {
    if (list.size() == static_cast<std::size_t>(PlayerData::kTalentKinds)) return false;
    list.resize(PlayerData::kTalentKinds, value);
    return true;
}
}  // namespace

PlayerData PlayerData::New(std::string appVersion) {
    PlayerData data;
    data.version = std::move(appVersion);
    return data;
}

bool PlayerData::Normalise() {
    bool changed = Resize(Weights, kDefaultWeight);
    // The compound assignment does not short-circuit, so the levels are resized even when the
    // weights have already changed.
    changed |= Resize(TalantLevels, 0);
    for (int& level : TalantLevels)
        if (level < 0) {
            level = 0;
            changed = true;
        }
    if (OpeningIndex < -1 || OpeningIndex >= kCardSlots) {
        OpeningIndex = -1;
        changed = true;
    }
    for (int& time : CardsTimeToOpen)
        if (time < kCardReady) {
            time = kCardReady;
            changed = true;
        }
    return changed;
}

// The offset is added in seconds, before scaling: a clock reading of 0 seconds gives
// 621355968000000000 ticks.
std::int64_t LocalTicksNow() {
    return (Engine::LocalTime::Now().ToSeconds() + kSecondsFromYearOneTo1970) * kTicksPerSecond;
}

int SecondsBetweenTicks(std::int64_t fromTicks, std::int64_t toTicks) {
    if (toTicks <= fromTicks) return 0;
    // 25000000 ticks are 2.5 seconds and give 2, while 35000000 are 3.5 and give 4.
    const double seconds = static_cast<double>(toTicks - fromTicks) / static_cast<double>(kTicksPerSecond);
    const double rounded = std::nearbyint(seconds);  // the default rounding mode: halves to even
    // The cap must come before the cast, as converting a double beyond the range of int is
    // undefined. A start of 0 ticks, as in a new record, measured to the present ends here.
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

}  // namespace Torvane
