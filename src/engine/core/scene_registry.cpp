/*
 * Scenes sit in a vector whose positions serve as build indices: name lookups scan it, index
 * lookups read it directly. Entries are not removed singly, so an index keeps its meaning until
 * Clear.
 */
#include "engine/core/scene_registry.h"

#include <stdexcept>
#include <vector>

namespace Torvane::Engine {

namespace {
struct Scene {
    std::string name;
    SceneBuilder builder;
};

std::vector<Scene>& Scenes() {
    static std::vector<Scene> scenes;
    return scenes;
}
}  // namespace

// All checks come before the push, so a rejected call leaves the registry unchanged. The first
// scene gets index 0.
int SceneRegistry::Register(std::string name, SceneBuilder builder) {
    if (name.empty()) throw std::invalid_argument("SceneRegistry::Register: name is empty");
    if (!builder) throw std::invalid_argument("SceneRegistry::Register: builder of scene '" + name + "' is empty");
    if (IndexOf(name) >= 0)
        throw std::invalid_argument("SceneRegistry::Register: scene '" + name + "' is already registered");
    Scenes().push_back({std::move(name), std::move(builder)});
    return static_cast<int>(Scenes().size() - 1);
}

int SceneRegistry::IndexOf(std::string_view name) {
    const auto& scenes = Scenes();
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string SceneRegistry::NameOf(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) return {};
    return Scenes()[static_cast<std::size_t>(buildIndex)].name;
}

// The pointer leads into the vector, so a later Register may invalidate it and Clear does; use it
// right away.
const SceneBuilder* SceneRegistry::Find(std::string_view name) {
    int index = IndexOf(name);
    return index < 0 ? nullptr : &Scenes()[static_cast<std::size_t>(index)].builder;
}

int SceneRegistry::sceneCount() { return static_cast<int>(Scenes().size()); }

void SceneRegistry::Clear() { Scenes().clear(); }

}  // namespace Torvane::Engine
