#pragma once

#include <string>
#include <string_view>

namespace Torvane::Content {

/// The templates of every projectile, "Projectile/<Name>" ("Projectile/Arrow"): the
/// projectile class of the configuration on the root, a low-poly look, and run (flight) and
/// hit particle effects on children of their own. The cannon ball's ball, the meteor's rock
/// and the axe's blade are children of their own ("Ball", "Rock", "Axe") so the classes can
/// hide them; an axe carries five run and five hit effects, as its rates need.
class ProjectilePrefabs {
public:
    static constexpr const char* kLook = "Look";
    static constexpr const char* kBall = "Ball";
    static constexpr const char* kRock = "Rock";
    static constexpr const char* kAxe = "Axe";

    /// "Projectile/Arrow".
    static std::string PrefabName(std::string_view name);
    /// Registers every projectile template and its look; names already registered are left.
    static void Register();
};

}  // namespace Torvane::Content
