/*
 * Presents one upgrade choice and passes a press to the callback its owner supplied. Init fills in
 * price and icon, then sets two separate conditions: availability, which decides the lock and
 * whether presses count, and affordability, which changes only the colours and the arrow.
 * Affordability can be updated later without another Init, and the callback receives the slot
 * itself, so its owner can read the index back.
 */
#include "ui/building_upgrade_button.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace Torvane::UI {

void BuildingUpgradeButton::Awake() {
    if (Engine::Button* widget = button.Get())
        widget->OnClick.Subscribe(Engine::Delegate(this, &BuildingUpgradeButton::OnClick));
    else
        Engine::Debug::LogError("BuildingUpgradeButton '{}': button is not set", name());
}

void BuildingUpgradeButton::OnDestroy() {
    if (Engine::Button* widget = button.Get())
        widget->OnClick.Unsubscribe(Engine::Delegate(this, &BuildingUpgradeButton::OnClick));
}

void BuildingUpgradeButton::Init(Callback newCallback, const Config::BuildingUpgradeNode& node, int index,
                                 bool isInteractable) {
    if (Engine::Text* label = costLabel.Get()) label->SetText(std::to_string(node.Config.Cost));
    if (Engine::Image* image = icon.Get()) {
        image->sprite = Engine::SpriteRegistry::Find(node.Config.Icon);
        if (!image->sprite && !node.Config.Icon.empty())
            Engine::Debug::LogError("BuildingUpgradeButton '{}': the level's Icon sprite \"{}\" is not registered",
                                    name(), node.Config.Icon);
    }
    // Set before the two calls below because SetEnoughtMoneyForUpdate reads it: a stale true would
    // bring the arrow back on a slot that has just been locked.
    interactable = isInteractable;
    SetUpgradeAvailable(isInteractable);
    // Clears red left by the previous node, which SetUpgradeAvailable(true) does not touch.
    // Whether the user can really pay is decided by a later call.
    SetEnoughtMoneyForUpdate(true);
    callback = std::move(newCallback);
    // Kept by value, so the slot can still be asked for its node after the caller's reference is
    // gone.
    upgradeNode = node;
    nodeIndex = index;
}

void BuildingUpgradeButton::SetUpgradeAvailable(bool available) {
    if (Engine::Button* widget = button.Get()) widget->SetInteractable(available);
    if (Engine::GameObject* label = upgradeLabel.Get()) label->SetActive(available);
    SetArrow(available);
    if (Engine::Image* lock = lockIcon.Get()) lock->gameObject().SetActive(!available);
    // A locked slot ignores SetEnoughtMoneyForUpdate, so an earlier red has to be cleared here.
    if (!available) SetColors(Engine::Color::white(), Engine::Color::white());
}

void BuildingUpgradeButton::SetEnoughtMoneyForUpdate(bool enough) {
    if (!interactable) return;
    SetArrow(enough);
    if (enough)
        SetColors(Engine::Color::white(), Engine::Color::white());
    else
        SetColors(kNotEnoughIconColor, kNotEnoughCostColor);
}

void BuildingUpgradeButton::OnClick() {
    // The widget ignores presses while not interactable; the flag guards a panel that
    // re-initialised the slot between press and release.
    if (!interactable || callback.IsMissing()) return;
    callback(*this);
}

void BuildingUpgradeButton::SetColors(Engine::Color iconColor, Engine::Color costColor) {
    if (Engine::Image* image = icon.Get()) image->color = iconColor;
    if (Engine::Text* label = costLabel.Get()) label->color = costColor;
}

void BuildingUpgradeButton::SetArrow(bool shown) {
    if (Engine::Image* arrow = arrowIcon.Get()) arrow->gameObject().SetActive(shown);
}

}  // namespace Torvane::UI
