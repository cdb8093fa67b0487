/*
 * Turns the toggles of a drop-down into one-shot commands. Opening it switches off the toggles
 * that are on and remembers their positions; the next change to one of them picks a command by
 * position, after which Forget drops the subscriptions until the next opening.
 */
#include "ui/drop_down_manager.h"

#include "engine/core/debug.h"
#include "engine/ui/dropdown.h"
#include "engine/core/game_object.h"
#include "engine/ui/toggle.h"
#include "match/game_set_provider.h"

namespace Torvane::MainMenu {

void DropDownManager::Start() {
    if (Engine::Dropdown* dropdown = menuDropdownMain.Get()) {
        dropdown->OnShow.Subscribe(Engine::Delegate(this, &DropDownManager::OnDropdownShown));
        // Kept apart from the public menuDropdownMain, so that unsubscribing reaches the drop-down
        // actually listened to even if that field is reassigned.
        listenedDropdown = dropdown;
    }
}

void DropDownManager::OnDestroy() {
    Forget();
    if (Engine::Dropdown* dropdown = listenedDropdown.Get())
        dropdown->OnShow.Unsubscribe(Engine::Delegate(this, &DropDownManager::OnDropdownShown));
}

void DropDownManager::ChangeMenuButton() {
    const std::vector<Engine::Dropdown*> dropdowns = gameObject().GetComponentsInChildren<Engine::Dropdown>(true);
    if (dropdowns.empty()) return;
    if (Engine::Dropdown* old = listenedDropdown.Get())
        old->OnShow.Unsubscribe(Engine::Delegate(this, &DropDownManager::OnDropdownShown));
    menuDropdownMain = dropdowns.back();
    listenedDropdown = dropdowns.back();
    dropdowns.back()->OnShow.Subscribe(Engine::Delegate(this, &DropDownManager::OnDropdownShown));
}

void DropDownManager::OnDropdownShown() {
    // Clears what an earlier opening left behind when no entry was changed, so that old positions
    // do not mix with new ones.
    Forget();
    for (std::size_t i = 0; i < menuToggles.size(); ++i) {
        Engine::Toggle* toggle = menuToggles[i].Get();
        if (!toggle || !toggle->isOn()) continue;
        // Switched off silently and before subscribing, so that this reset is not taken for a
        // choice.
        toggle->SetIsOnWithoutNotify(false);
        toggle->OnValueChanged.Subscribe(Engine::Delegate(this, &DropDownManager::OnToggleChanged));
        remembered.push_back(i);
    }
}

void DropDownManager::OnToggleChanged(bool) {
    // Searched from the back, so the highest position wins: with 0 and 1 both on, the game quits.
    // A position above 1 ends the search without a command.
    for (auto it = remembered.rbegin(); it != remembered.rend(); ++it) {
        Engine::Toggle* toggle = menuToggles[*it].Get();
        if (!toggle || !toggle->isOn()) continue;
        GameSetProvider* provider = setProvider.Get();
        if (!provider) {
            Engine::Debug::LogError("DropDownManager '{}': setProvider is not set", name());
        } else if (*it == 0) {
            provider->StartNewGame();
        } else if (*it == 1) {
            provider->ExitGame();
        }
        break;
    }
    Forget();
}

void DropDownManager::Forget() {
    for (std::size_t i : remembered)
        if (Engine::Toggle* toggle = menuToggles[i].Get())
            toggle->OnValueChanged.Unsubscribe(Engine::Delegate(this, &DropDownManager::OnToggleChanged));
    remembered.clear();
}

}  // namespace Torvane::MainMenu
