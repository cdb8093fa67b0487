/*
 * Keeps the registered prefabs in one static list and finds them by linear search on the name.
 * Register and Find both go through TryFind, and Register's duplicate check keeps names unique, so
 * the first match is the only one.
 */
#include "engine/core/prefab_registry.h"

#include <deque>

#include "engine/core/debug.h"

namespace Torvane::Engine {

namespace {

// A deque keeps the addresses Find hands out valid while more prefabs are registered.
std::deque<Prefab>& Prefabs() {
    static std::deque<Prefab> prefabs;
    return prefabs;
}

}  // namespace

bool PrefabRegistry::Register(Prefab prefab) {
    if (prefab.name().empty()) {
        Debug::LogError("PrefabRegistry: a prefab without a name cannot be registered");
        return false;
    }
    if (prefab.empty()) {
        Debug::LogError("PrefabRegistry: prefab \"{}\" has no builder", prefab.name());
        return false;
    }
    // TryFind rather than Find, because a name that is still free is the normal case here and must
    // not log an error.
    if (TryFind(prefab.name())) {
        Debug::LogError("PrefabRegistry: prefab \"{}\" is already registered", prefab.name());
        return false;
    }
    Prefabs().push_back(std::move(prefab));
    return true;
}

const Prefab* PrefabRegistry::Find(std::string_view name) {
    const Prefab* prefab = TryFind(name);
    if (!prefab) Debug::LogError("PrefabRegistry: no prefab named \"{}\"", name);
    return prefab;
}

const Prefab* PrefabRegistry::TryFind(std::string_view name) {
    for (const Prefab& prefab : Prefabs())
        if (prefab.name() == name) return &prefab;
    return nullptr;
}

std::vector<std::string> PrefabRegistry::Names() {
    std::vector<std::string> names;
    for (const Prefab& prefab : Prefabs()) names.push_back(prefab.name());
    return names;
}

// Destroys the prefabs, so pointers obtained earlier from Find or TryFind must not be used
// afterwards.
void PrefabRegistry::Clear() { Prefabs().clear(); }

}  // namespace Torvane::Engine
