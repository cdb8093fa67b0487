#pragma once

#include <string>

namespace Torvane::UI {

/// What a map point stands for; the value indexes the map's icon holders.
enum class LevelType { Pvp = 0, Pve = 1, BossSkeleton = 2 };

/// The three pictures (sprite names) of one kind of map point.
struct LevelIconHolder {
    std::string ClosedLevelIcon;
    std::string PlayedLevelIcon;
    std::string OpenLevelIcon;
    UI::LevelType LevelType = UI::LevelType::Pve;
};

}  // namespace Torvane::UI
