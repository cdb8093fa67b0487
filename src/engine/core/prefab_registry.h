#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/prefab.h"

namespace Torvane::Engine {

/// Template objects by name ("Unit/Knight1", "Building/Tent"). Content registers the prefabs
/// once at start; configuration assets name the one they create from. Like scenes and
/// sprites it survives the engine reset; tests call Clear.
class PrefabRegistry {
public:
    /// Adds the prefab under its own name. An empty name, an empty builder or a taken name
    /// is refused with an error (the existing prefab stays); false then.
    static bool Register(Prefab prefab);
    /// The prefab of that name, or null after logging an error that names it.
    static const Prefab* Find(std::string_view name);
    /// As Find, without the error: for checks that only ask.
    static const Prefab* TryFind(std::string_view name);
    static bool Contains(std::string_view name) { return TryFind(name) != nullptr; }
    /// Every registered name, in registration order.
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace Torvane::Engine
