/*
 * Overrides the stencil comparison on a copy, leaving the image's own material unchanged.
 */
#include "ui/ui_cutoutmask.h"

namespace Torvane {

Engine::UIMaterial UICutoutmask::materialForRendering() const {
    Engine::UIMaterial copy = material;
    copy.SetFloat("_StencilComp", kStencilNotEqual);
    return copy;
}

}  // namespace Torvane
