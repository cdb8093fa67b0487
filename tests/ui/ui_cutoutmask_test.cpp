/*
 * Checks that the material handed out for drawing gets the not-equal stencil comparison, 6, while
 * the component's own material gains no such property.
 */
#include "ui/ui_cutoutmask.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane;
using namespace Torvane::Engine;

class UICutoutmaskTest : public Testing::EngineFixture {};

TEST_F(UICutoutmaskTest, DrawsWithNotEqualStencilAndLeavesItsOwnMaterialAlone) {
    auto& mask = World::CreateGameObject("Hole").AddComponent<UICutoutmask>();
    // Set on the source material only, so the drawn one must have taken it over.
    mask.material.SetFloat("_Stencil", 1);
    const UIMaterial drawn = mask.materialForRendering();
    EXPECT_EQ(drawn.GetFloat("_StencilComp"), 6.0f);
    EXPECT_EQ(drawn.GetFloat("_Stencil"), 1.0f);
    EXPECT_EQ(drawn.shader, mask.material.shader);
    EXPECT_FALSE(mask.material.HasProperty("_StencilComp"));
}
