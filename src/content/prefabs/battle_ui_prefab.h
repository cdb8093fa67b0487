#pragma once

#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace Torvane {
class PlayerController;
}

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane::Engine {
class GameObject;
class RectTransform;
}  // namespace Torvane::Engine

namespace Torvane::Content {

/// The battle interface template: an overlay canvas whose root carries the GameUIBehavior
/// (with its UILayout), a PopupManager and the crown sprites (BuildingLevlsSpriteHolder),
/// holding
/// - the build bar (its buttons come from BuildButtonTemplate: icon, name, price);
/// - the user's gold label (GoldText), the mana bar (ManaBar) and the building-limit label;
/// - the upgrade panel (hidden) with kUpgradeSlots slots and the remove button;
/// - the holder of the floating messages ("Not enogh gold!").
/// Sprites are procedural and registered when the template is built.
class BattleUIPrefab {
public:
    static constexpr const char* kName = "GameUI";
    static constexpr const char* kMessagesHolderName = "MessagesHolder";
    static constexpr int kSortingOrder = 10;         // under the awards panel
    static constexpr int kUpgradeSlots = 3;          // the widest branching of the shipped trees is 2
    static constexpr int kPaddingLeftWhenOne = 130;  // centres a single slot in the row

    struct Options {
        /// Whose mana the bar shows (the user controller). Read when the bar starts.
        Engine::Ref<PlayerController> playerController;
    };

    /// Registers the interface's own sprites; names already registered stay as they are.
    static void RegisterSprites();
    /// Registers a procedural picture for every icon, set icon and frame the buildings and
    /// their upgrade levels name that nobody has registered yet.
    static void RegisterBuildingSprites(const std::vector<Config::BaseBuildingConfig*>& buildings);

    static Engine::Prefab Create(Options options = {});
    /// One build button (GameUI::BuildingButton); the bar instantiates it per building.
    static Engine::Prefab BuildButtonTemplate();
    /// The rising message (NotEnoghText) for the gold manager and the player's mana.
    static Engine::Prefab NotEnoghTextTemplate();
    /// The limit message (BuildingLimitPopup).
    static Engine::Prefab BuildingLimitPopupTemplate();
    /// A crown of the level label over buildings: lit or dark.
    static Engine::Prefab Crown(bool lit);

    /// The holder of the floating messages inside a built interface, or null.
    static Engine::RectTransform* FindMessagesHolder(Engine::GameObject& ui);
};

}  // namespace Torvane::Content
