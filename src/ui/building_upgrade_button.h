#pragma once

#include "data/building_upgrade_node.h"
#include "engine/math/color.h"
#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "ui/building_button.h"

namespace Torvane::Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Torvane::Engine

namespace Torvane::UI {

/// One slot of the upgrade panel: the child level's icon and price, an arrow when it can be
/// bought, a lock when the user does not own its unit. Icon and price turn red when the user
/// cannot pay; the slot still takes the press, and the purchase then shows the gold message.
class BuildingUpgradeButton : public Torvane::BuildingButton {
public:
    using Callback = Engine::Delegate<void(BuildingUpgradeButton&)>;

    static constexpr Engine::Color kNotEnoughIconColor{0.7607843f, 0.227451f, 0.1058824f, 1.0f};
    static constexpr Engine::Color kNotEnoughCostColor{1.0f, 0.2f, 0.1f, 1.0f};

    Engine::Ref<Engine::Text> costLabel;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> arrowIcon;
    Engine::Ref<Engine::Image> lockIcon;
    Engine::Ref<Engine::GameObject> upgradeLabel;

    const Config::BuildingUpgradeNode& BuldingUpgradeNode() const { return upgradeNode; }
    int NodeIndex() const { return nodeIndex; }
    bool Interactable() const { return interactable; }

    /// Adds the slot's click listener to its button.
    void Awake() override;
    void OnDestroy() override;

    /// Shows the node's price and icon, locked or not, and white (payable).
    void Init(Callback callback, const Config::BuildingUpgradeNode& node, int index, bool interactable);
    /// The button, the label and the arrow follow `available`; the lock shows when not.
    /// An unavailable slot is white.
    void SetUpgradeAvailable(bool available);
    /// Red icon and price and no arrow when not enough; white with the arrow when enough.
    /// A slot that is not interactable stays as it is.
    void SetEnoughtMoneyForUpdate(bool enough);

private:
    void OnClick();
    void SetColors(Engine::Color iconColor, Engine::Color costColor);
    void SetArrow(bool shown);

    Config::BuildingUpgradeNode upgradeNode;
    int nodeIndex = 0;
    Callback callback;
    bool interactable = false;
};

}  // namespace Torvane::UI
