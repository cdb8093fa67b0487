#include "player/spell_pointer.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/projector.h"

namespace Torvane {

void SpellPointer::SetSize(float size, const std::string& pointerTexture) {
    if (!projector) {
        Engine::Debug::LogError("SpellPointer '{}': projector is not set", gameObject().name);
        return;
    }
    // Called every frame while aiming: the texture name is copied only when it changes.
    if (projector->material().GetTexture("_ShadowTex") != pointerTexture)
        projector->material().SetTexture("_ShadowTex", pointerTexture);
    projector->SetFieldOfView(sizeMultiplyer * size);
}

}  // namespace Torvane
