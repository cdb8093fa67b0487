/*
 * Checks that a UnitShaderChanger gives the renderers below its object the outline shader while
 * the pointer is over it and the standard one afterwards. The fixture hangs three children with a
 * skinned mesh renderer each under one unit, and the test calls the pointer handlers directly.
 */
#include "units/unit_shader_changer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

using namespace Torvane;

namespace {

class UnitShaderChangerTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Engine::GameObject& unit = Engine::World::CreateGameObject("Unit");
        changer = &unit.AddComponent<UnitShaderChanger>();
        for (const char* part : {"Body", "Helmet"}) {
            Engine::GameObject& child = Engine::World::CreateGameObject(part);
            child.transform().SetParent(&unit.transform(), false);
            renderers.push_back(&child.AddComponent<Engine::SkinnedMeshRenderer>());
        }
        // A renderer on an inactive object: the expected count of 3 is reached only if inactive
        // children are collected too.
        Engine::GameObject& hidden = Engine::World::CreateGameObject("Cape");
        hidden.transform().SetParent(&unit.transform(), false);
        renderers.push_back(&hidden.AddComponent<Engine::SkinnedMeshRenderer>());
        hidden.SetActive(false);
    }
    UnitShaderChanger* changer = nullptr;
    std::vector<Engine::SkinnedMeshRenderer*> renderers;
    Engine::PointerEventData pointer;
};

}  // namespace

TEST_F(UnitShaderChangerTest, OutlinesEveryRendererBelowWhileThePointerIsOver) {
    Step(1);
    // A shorter list would leave a renderer without its outline, so the test ends here if one is
    // missing.
    ASSERT_EQ(changer->renderers.size(), 3u);
    changer->OnPointerEnter(pointer);
    for (auto* r : renderers) EXPECT_EQ(r->material().shader(), "Outlined/Custom");
    changer->OnPointerExit(pointer);
    for (auto* r : renderers) EXPECT_EQ(r->material().shader(), "Standard");
}
