#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handlers.h"

namespace Torvane::Engine {
class SkinnedMeshRenderer;
}

namespace Torvane {

/// Outlines the unit while the pointer is over its collider: every skinned mesh renderer
/// below this object switches to "Outlined/Custom" on enter and back to "Standard" on exit.
class UnitShaderChanger : public Engine::Behaviour, public Engine::IPointerEnterHandler, public Engine::IPointerExitHandler {
public:
    static constexpr const char* kOutlinedShader = "Outlined/Custom";
    static constexpr const char* kStandardShader = "Standard";

    std::vector<Engine::SkinnedMeshRenderer*> renderers;  // collected before the first frame

    void Start() override;
    void OnDestroy() override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;

private:
    void SetShader(const char* shader);
};

}  // namespace Torvane
