#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handlers.h"

namespace Torvane::Engine {
class Image;
class SkinnedMeshRenderer;
}  // namespace Torvane::Engine

namespace Torvane::Core::EventsBus::Events {
class BuildingDeselectedEvent;
class UnitClickedEvent;
}  // namespace Torvane::Core::EventsBus::Events

namespace Torvane {

/// Reserved for selection circles under a tapped unit. It listens to taps on units and to
/// building deselection, but shows nothing yet: every handler leaves the scene unchanged.
class UnitOnClickManager : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    // Editor fields.
    Engine::Image* bigCircleImg = nullptr;
    Engine::Image* smallCircleImg = nullptr;
    std::vector<Engine::SkinnedMeshRenderer*> renderers;  // not read

    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    void OnUnitClicked(const Core::EventsBus::Events::UnitClickedEvent& event);
    void OnBuildingDeselected(const Core::EventsBus::Events::BuildingDeselectedEvent& event);

private:
    bool subscribed = false;
};

}  // namespace Torvane
