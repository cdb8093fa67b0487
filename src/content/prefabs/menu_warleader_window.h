#pragma once

#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Button;
class GameObject;
}  // namespace Torvane::Engine

namespace Torvane {
class AllBuildingSet;
class InGameBuildingsSet;
class RaceConfig;
class WarleaderRaceButton;
class WarleaderWindow;
}  // namespace Torvane

namespace Torvane::Content {

struct WarleaderWindowParts {
    Engine::Ref<WarleaderWindow> window;
    Engine::Ref<Engine::Button> backButton;
    Engine::Ref<Engine::Button> arrowButton;
    Engine::Ref<WarleaderRaceButton> raceButton;  // the large picture that announces the race
    Engine::Ref<InGameBuildingsSet> buildingsSet;
    Engine::Ref<AllBuildingSet> collection;
};

/// The warleader window of the main menu: the race buttons (two at the sides, the chosen
/// race large in the middle), the three slots of the battle set and below them the building
/// collection whose cards are dragged onto the slots. Closed (see-through) when built.
WarleaderWindowParts BuildWarleaderWindow(Engine::GameObject& parent, const RaceConfig* kingdom,
                                          const RaceConfig* immortals);

/// A card of the building collection ("Menu/CollectionCard").
Engine::Prefab CollectionCardTemplate();

}  // namespace Torvane::Content
