/*
 * Swaps the shader on a list of renderers gathered in Start; both pointer handlers go through
 * SetShader, which skips null entries. OnDestroy empties the list, so a later pointer event
 * changes nothing.
 */
#include "units/unit_shader_changer.h"

#include "engine/render/skinned_mesh_renderer.h"

namespace Torvane {

void UnitShaderChanger::Start() { renderers = GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true); }

void UnitShaderChanger::OnDestroy() { renderers.clear(); }

void UnitShaderChanger::OnPointerEnter(Engine::PointerEventData& eventData) {
    (void)eventData;
    SetShader(kOutlinedShader);
}

void UnitShaderChanger::OnPointerExit(Engine::PointerEventData& eventData) {
    (void)eventData;
    SetShader(kStandardShader);
}

void UnitShaderChanger::SetShader(const char* shader) {
    for (Engine::SkinnedMeshRenderer* renderer : renderers)
        if (renderer) renderer->material().SetShader(shader);
}

}  // namespace Torvane
