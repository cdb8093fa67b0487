#pragma once

#include <utility>

#include "core/manager_holder.h"
#include "engine/core/debug.h"

namespace Torvane::Core {

/// The current application state's registry (the match's during a battle); null without a
/// state controller or without a current state.
ManagerHolder* StateRegistry();

/// The application's global registry; null without a state controller.
ManagerHolder* GlobalRegistry();

/// The first live T of `registry`; null when there is none or no registry.
template <typename T>
T* FindManager(const ManagerHolder* registry) {
    return registry ? registry->GetManager<T>() : nullptr;
}

/// As above; when there is none, logs `missing` as an error. The message names the manager
/// and who asked for it, and says what goes without it.
template <typename T, typename... Args>
T* FindManager(const ManagerHolder* registry, fmt::format_string<Args...> missing, Args&&... args) {
    T* manager = FindManager<T>(registry);
    if (!manager) Engine::Debug::LogError(missing, std::forward<Args>(args)...);
    return manager;
}

}  // namespace Torvane::Core
