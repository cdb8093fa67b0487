#pragma once

#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class RectTransform;
}

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane::Core {
class UILayout;
}

namespace Torvane {
class RestartGameEvent;
class SceneManager;
}  // namespace Torvane

namespace Torvane::GameUI {

class BuildingButton;

/// The root of the battle interface and its build bar: one build button per building of
/// the user's set that the user has opened. Pressing one publishes BuildingChosenEvent.
class GameUIBehavior : public Engine::Behaviour {
public:
    Engine::Ref<Core::UILayout> layout;                 // the interface's canvas wrapper
    Engine::Ref<Engine::RectTransform> buldingsHodler;  // the build buttons go under it
    Engine::Prefab buildingBtnTemplate;                 // a build button (GameUI::BuildingButton)
    Engine::Ref<SceneManager> sceneManager;             // the global one, taken by Init

    /// Rebuilds the bar for `set`, in its order; buildings the user has not opened get no
    /// button. Hides the interface when the next scene starts loading. Null entries are
    /// rejected with std::invalid_argument.
    void Init(const std::vector<Config::BaseBuildingConfig*>& set);
    void Show();
    void Hide();
    /// Removes every build button.
    void Clear();

    /// The bar's buttons and their buildings, in bar order.
    const std::vector<std::pair<Engine::Ref<BuildingButton>, Config::BaseBuildingConfig*>>& BuildingButtons() const {
        return buildingBtnsTable;
    }

    void Start() override;
    void OnDestroy() override;

private:
    void OnBuildingBtnClick(BuildingButton& button);
    void OnSceneStartLoading();
    void OnRestartGame(const RestartGameEvent& event);
    void SubscribeToSceneLoading();

    // A vector, not a map: the bar keeps its order and lookups are over three buttons.
    std::vector<std::pair<Engine::Ref<BuildingButton>, Config::BaseBuildingConfig*>> buildingBtnsTable;
    bool subscribedToRestart = false;
};

}  // namespace Torvane::GameUI
