#pragma once

#include "engine/ui/image.h"

namespace Torvane {

/// An image drawn only outside a stencil mask (a hole in an overlay): its rendering
/// material is its material with "_StencilComp" set to 6 (not equal).
class UICutoutmask : public Engine::Image {
public:
    static constexpr float kStencilNotEqual = 6.0f;

    Engine::UIMaterial materialForRendering() const override;
};

}  // namespace Torvane
