#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Torvane::Engine {

/// Creates a scene's objects (World::CreateGameObject, World::Instantiate); they wake
/// together when the builder returns.
using SceneBuilder = std::function<void()>;

/// The scenes the game can load: name to builder, build index = registration order.
/// Registrations outlive Engine::Reset; Clear() drops them.
class SceneRegistry {
public:
    /// Returns the build index. An empty name, a missing builder or a name already taken
    /// is rejected.
    static int Register(std::string name, SceneBuilder builder);
    /// -1 when unknown.
    static int IndexOf(std::string_view name);
    /// Empty when the index is out of range.
    static std::string NameOf(int buildIndex);
    /// Null when unknown.
    static const SceneBuilder* Find(std::string_view name);
    static int sceneCount();
    static void Clear();
};

}  // namespace Torvane::Engine
