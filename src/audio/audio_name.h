#pragma once

#include <string>

namespace Torvane {

/// Every sound and music theme of the game. Values 0 to 5 are the themes.
enum class AudioName {
    MenuTheme1 = 0,
    MenuTheme2 = 1,
    MenuTheme3 = 2,
    BattleTheme1 = 3,
    BattleTheme2 = 4,
    BattleTheme3 = 5,
    BuildingUpgrade = 6,
    TakeBuilding = 7,
    GoldForKill = 8,
    Click = 9,
    BookStartResearching = 10,
    BookResearched = 11,
    BattleBegins = 12,
    BuildFailure = 13,
    BuildSucsesfull = 14,
    Win = 15,
    Loose = 16,
    SellBuilding = 17,
    CastleDestroyed = 18,
    UnitSpawn = 19,
    CastleShoot = 20,
    MeteorSound = 21,
    ThunderSound = 22,
    IceSound = 23,
    TalantGenerated = 24,
};

inline constexpr int kAudioNameCount = 25;

/// True for the six music themes.
constexpr bool IsTheme(AudioName name) {
    return static_cast<int>(name) >= 0 && static_cast<int>(name) <= static_cast<int>(AudioName::BattleTheme3);
}

/// The value's name ("MenuTheme1"); the number for a value outside the list.
std::string ToString(AudioName name);

}  // namespace Torvane
