#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace Torvane::Engine {
class Button;
class GameObject;
}  // namespace Torvane::Engine

namespace Torvane {
class NewTalantUI;
class PassiveAbility;
class TalantCard;
class TalantPoolManager;
class TalantScreenManager;
class TalantsWindow;
class UnitConfigsConfig;
}  // namespace Torvane

namespace Torvane::Content {

struct TalentScreenParts {
    Engine::Ref<TalantsWindow> window;
    Engine::Ref<Engine::Button> backButton;
    Engine::Ref<TalantPoolManager> pool;
    std::vector<Engine::Ref<TalantCard>> cards;
    Engine::Ref<TalantScreenManager> screen;
};

/// The talent screen: the four card slots at the top, below them one row per unit kind with
/// a place per talent level. Closed (see-through) when built; the cards count down anyway.
/// `groups` are the unit groups of the six talent kinds in kind order, `passives` their
/// talents (for the number of places per row).
TalentScreenParts BuildTalentScreen(Engine::GameObject& parent, int cardSeconds,
                                    const std::vector<const UnitConfigsConfig*>& groups,
                                    const std::vector<const PassiveAbility*>& passives);

/// The full-screen popup that announces a drawn talent, on a canvas of its own above the menu.
NewTalantUI& BuildNewTalentPopup();

}  // namespace Torvane::Content
