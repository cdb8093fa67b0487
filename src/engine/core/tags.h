#pragma once

#include <span>
#include <string_view>

namespace Torvane::Engine {

/// The tag names the game knows. A GameObject's `tag` is a free string; lookups by tag
/// (World::FindWithTag, Camera::main) check the name here and log an error for an unknown
/// one, since a misspelt tag would otherwise just find nothing.
class Tags {
public:
    static constexpr std::string_view Untagged = "Untagged";      // every object's default
    static constexpr std::string_view MainCamera = "MainCamera";  // the camera Camera::main answers
    static constexpr std::string_view Building = "Building";      // a building's solid collider
    static constexpr std::string_view Unit = "Unit";              // a unit's collider
    static constexpr std::string_view Map = "Map";                // the battlefield ground

    static std::span<const std::string_view> All();
    static bool IsDefined(std::string_view tag);
    /// IsDefined, logging "<where>: tag '<tag>' is not defined" when it is not.
    static bool Check(std::string_view tag, std::string_view where);
};

}  // namespace Torvane::Engine
