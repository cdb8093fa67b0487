#pragma once

#include <string>
#include <string_view>

namespace Torvane::Content {

/// The templates of the visual effects, "Effect/<Name>" ("Effect/Vampirism"), and of the
/// building destruction effects, "DestroyEffect/<Race>": the effect class on the root and
/// its particle systems on children of their own, the first as `particleSystem`, the rest
/// in `particleSystems`. The defence shield also shows a translucent dome.
class EffectPrefabs {
public:
    /// "Effect/Vampirism".
    static std::string PrefabName(std::string_view name);
    /// "DestroyEffect/Kingdom".
    static std::string DestroyPrefabName(std::string_view race);
    /// Registers every effect template; names already registered are left as they are.
    static void Register();
};

}  // namespace Torvane::Content
