#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace Torvane {
class BuildingBehavior;
}

namespace Torvane::Core::EventsBus::Events {
class BuildingPlacedEvent;
class ExitToMainMenuEvent;
class GameEndEvent;
}  // namespace Torvane::Core::EventsBus::Events

namespace Torvane::Core {

/// The placed buildings of the current battle, so that leaving the battle can clear the
/// battlefield. Init is called at the start of each battle (the bus forgets its
/// subscriptions at every state change).
class BuildingManager {
public:
    /// Created on first use.
    static BuildingManager& I();

    /// Listens for placed buildings, and clears at the end of the match and on the way back to
    /// the main menu. Forgets the buildings of an earlier battle; calling it twice on one bus
    /// subscribes once.
    void Init();
    /// Destroys every registered building's object and empties the list.
    void Clear();

    /// The registered buildings, in placement order (dead ones included until Clear).
    const std::vector<Engine::Ref<BuildingBehavior>>& Buildings() const { return buildings; }

    BuildingManager(const BuildingManager&) = delete;
    BuildingManager& operator=(const BuildingManager&) = delete;

private:
    BuildingManager() = default;

    void OnBuildingPlaced(const EventsBus::Events::BuildingPlacedEvent& event);
    void OnExitToMainMenu(const EventsBus::Events::ExitToMainMenuEvent& event);
    void OnGameEnd(const EventsBus::Events::GameEndEvent& event);

    std::vector<Engine::Ref<BuildingBehavior>> buildings;
};

}  // namespace Torvane::Core
