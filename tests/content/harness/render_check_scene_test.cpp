/*
 * The render check scene is loaded by name through the scene manager and compared with its own
 * layout: where the units stand, their colours and layers, and which canvases exist. The number of
 * units per side is a global setting that Build reads, so a test sets it before loading. Loading
 * twice must leave only the second scene's units.
 */
#include "content/harness/render_check_scene.h"

#include <gtest/gtest.h>

#include "content/scenes/scenes.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace Torvane::Content {
namespace {

using namespace Torvane::Engine;

class RenderCheckSceneTest : public Testing::EngineFixture {
protected:
    void TearDown() override {
        // Restores the global count, so a test that changed it does not affect the next one.
        RenderCheckScene::SetUnitsPerSide(RenderCheckScene::kDefaultUnitsPerSide);
        EngineFixture::TearDown();
    }
    void Load() {
        RegisterScenes();
        AsyncOperation load = SceneManager::LoadSceneAsync("RenderCheck");
        // Checks that the name was accepted. A failed ASSERT in this helper returns from Load
        // only, and the calling test carries on.
        ASSERT_TRUE(load);
        for (int i = 0; i < 10 && !load.isDone(); ++i) Step();
        ASSERT_TRUE(load.isDone());
    }
};

TEST_F(RenderCheckSceneTest, UnitsStandWhereTheLayoutSaysInTheirTeamColour) {
    RenderCheckScene::SetUnitsPerSide(9);
    Load();
    ASSERT_NE(Camera::main(), nullptr);
    const RenderCheckLayout layout = RenderCheckScene::Layout();
    EXPECT_EQ(Camera::main()->transform().position(), layout.cameraPosition);
    ASSERT_EQ(layout.team1.size(), 9u);
    ASSERT_EQ(layout.team2.size(), 9u);

    // Units seen so far on each side, Team1 at index 0. The count doubles as the index of the next
    // expected position.
    int found[2] = {0, 0};
    for (MeshRenderer* renderer : World::FindObjectsOfType<MeshRenderer>()) {
        const GameObject& go = renderer->gameObject();
        // Other meshes in the scene are skipped; only objects tagged as units are compared.
        if (go.tag != "Unit") continue;
        const bool west = go.layer() == LayerMask::NameToLayer("Team1");
        const auto& positions = west ? layout.team1 : layout.team2;
        EXPECT_EQ(renderer->material().color(), west ? RenderCheckScene::kTeam1Color : RenderCheckScene::kTeam2Color);
        EXPECT_NE(go.GetComponent<MeshFilter>()->sharedMesh(), nullptr);
        // The n-th unit found on a side is compared with the n-th layout position, so units must
        // be built, and found, in layout order.
        EXPECT_EQ(go.transform().position(), positions[static_cast<std::size_t>(found[west ? 0 : 1])]);
        EXPECT_EQ(go.transform().position().x < 0, west);
        ++found[west ? 0 : 1];
    }
    EXPECT_EQ(found[0], 9);
    EXPECT_EQ(found[1], 9);
}

TEST_F(RenderCheckSceneTest, HasWorldAndOverlayCanvasesWithARichLabel) {
    Load();
    int world = 0, overlay = 0;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
        (canvas->renderMode == RenderMode::WorldSpace ? world : overlay)++;
    // The conditional picks which counter to raise, and any mode other than world space goes to
    // overlay.
    EXPECT_EQ(world, 2);  // one bar per side
    EXPECT_EQ(overlay, 1);
    Text* label = World::FindObjectOfType<Text>();
    ASSERT_NE(label, nullptr);
    // Several runs mean the text was split into differently styled pieces, not kept as one plain
    // string.
    EXPECT_GE(label->Runs().size(), 4u);
}

TEST_F(RenderCheckSceneTest, LoadsAgainWithAnotherUnitCount) {
    Load();
    RenderCheckScene::SetUnitsPerSide(0);  // at least one per side
    // A request for 0 is raised to 1, so neither side is empty.
    EXPECT_EQ(RenderCheckScene::unitsPerSide(), 1);
    Load();
    int units = 0;
    for (MeshRenderer* renderer : World::FindObjectsOfType<MeshRenderer>()) units += renderer->gameObject().tag == "Unit";
    // One unit per side. Any left over from the first load would raise the total above 2.
    EXPECT_EQ(units, 2);
}

}  // namespace
}  // namespace Torvane::Content
