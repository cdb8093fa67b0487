#pragma once

#include <cstddef>
#include <vector>

#include "core/ui_layout.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Dropdown;
class GameObject;
class Toggle;
}  // namespace Torvane::Engine

namespace Torvane::MainMenu {

class GameSetProvider;

/// The menu's drop-down of game entries: when it opens, the entries that are on are switched
/// off and listened to; the next change picks the last of them that is on again: the first
/// entry starts a new game, the second quits.
class DropDownManager : public Core::UILayout {
public:
    // Editor fields.
    Engine::Ref<Engine::Dropdown> menuDropdownMain;
    Engine::Ref<GameSetProvider> setProvider;
    std::vector<Engine::Ref<Engine::Toggle>> menuToggles;
    Engine::Ref<Engine::GameObject> dropList;

    /// The last drop-down among its children becomes the main one.
    void ChangeMenuButton();
    /// The drop-down opened.
    void OnDropdownShown();

    void Start() override;
    void OnDestroy() override;

private:
    void OnToggleChanged(bool on);
    void Forget();

    std::vector<std::size_t> remembered;  // positions in menuToggles
    Engine::Ref<Engine::Dropdown> listenedDropdown;
};

}  // namespace Torvane::MainMenu
