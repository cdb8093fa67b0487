/*
 * Turns an audio name into readable text through a table indexed by the enum's value.
 */
#include "audio/audio_name.h"

#include <array>
#include <string_view>

namespace Torvane {

namespace {
// The order must follow the enum. An entry left out would still compile, shifting later names and
// leaving the last one empty.
constexpr std::array<std::string_view, kAudioNameCount> kNames = {
    "MenuTheme1",
    "MenuTheme2",
    "MenuTheme3",
    "BattleTheme1",
    "BattleTheme2",
    "BattleTheme3",
    "BuildingUpgrade",
    "TakeBuilding",
    "GoldForKill",
    "Click",
    "BookStartResearching",
    "BookResearched",
    "BattleBegins",
    "BuildFailure",
    "BuildSucsesfull",
    "Win",
    "Loose",
    "SellBuilding",
    "CastleDestroyed",
    "UnitSpawn",
    "CastleShoot",
    "MeteorSound",
    "ThunderSound",
    "IceSound",
    "TalantGenerated",
};
}  // namespace

std::string ToString(AudioName name) {
    const int value = static_cast<int>(name);
    // A value outside the table is given as its number.
    if (value < 0 || value >= kAudioNameCount) return std::to_string(value);
    return std::string(kNames[static_cast<std::size_t>(value)]);
}

}  // namespace Torvane
