#pragma once

#include <string>
#include <string_view>

/// Every preference key the game uses.
namespace Torvane::Core::PrefKeys {

inline constexpr std::string_view TutorialPassed = "TutorialPassed";        // int 1, presence
inline constexpr std::string_view PVETutorial = "PVETutorial";              // int 1, presence
inline constexpr std::string_view DuelTutorial = "DuelTutorial";            // int 1, presence
inline constexpr std::string_view WarleaderTutorial = "WarleaderTutorial";  // int 1, presence
inline constexpr std::string_view MainMenuTutorial = "MainMenuTutorial";    // int 1, presence
inline constexpr std::string_view LastRace = "LastRace";                    // string, race name; "Kingdom"
inline constexpr std::string_view PlayerScore = "PlayerScore";              // int, duel rating >= 0
inline constexpr std::string_view PlayerMaxScore = "PlayerMaxScore";        // int, highest rating
inline constexpr std::string_view CampaignData = "CampaignData";            // string, campaign record JSON
inline constexpr std::string_view UserBuildings = "user_buildings";         // string, opened buildings JSON
inline constexpr std::string_view UserUnits = "user_units";                 // string, opened units JSON
inline constexpr std::string_view UserWarleader = "user_warleader";         // string, warleaders JSON
inline constexpr std::string_view SpellStrokesCast = "SpellStrokesCast";    // int 1: drawn shapes cast spells

/// The key of a race's building set (an IndexHolder): "KingdomBuildingIndexes".
std::string BuildingIndexes(std::string_view raceName);

}  // namespace Torvane::Core::PrefKeys
