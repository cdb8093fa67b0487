#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Torvane::Engine {
class Text;
class Transform;
}  // namespace Torvane::Engine

namespace Torvane {

class BuildingLimitPopup;
class BuildingsLimitManager;

/// The label of the user's standing buildings against the allowed number ("3/10"), and the
/// message shown for a second when the user tries to build past the limit.
class BuildingLimitUI : public Engine::Behaviour {
public:
    static constexpr float kPopupTime = 1.0f;  // seconds the limit message stays

    Engine::Prefab template_;  // the limit message (a BuildingLimitPopup); "template" is a keyword
    Engine::Ref<Engine::Text> limitText;
    Engine::Ref<Engine::Transform> gameUITr;  // the message goes under it

    BuildingsLimitManager* BuildingManager() const { return buildingManager.Get(); }

    /// Finds the battle's BuildingsLimitManager, writes the label and follows the manager.
    void Start() override;
    void OnDestroy() override;

    void UpdateLabel();
    void ShowPopup();

private:
    Engine::Routine HidePopup(Engine::Ref<BuildingLimitPopup> popup);

    Engine::Ref<BuildingsLimitManager> buildingManager;
};

}  // namespace Torvane
