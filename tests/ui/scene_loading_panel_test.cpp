/*
 * Follows the loading panel through real scene loads run by a scene manager. The panel must appear
 * when a load begins, let its bar trail the reported progress, and hide a short delay after the
 * load ends. Both tests step frames until progress reaches 1, then look at what the delay does.
 */
#include "ui/scene_loading_panel.h"

#include <gtest/gtest.h>

#include "core/scene_manager.h"
#include "core/state/app_state_controller.h"
#include "engine/ui/image.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

class SceneLoadingPanelTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The scene's builder only makes a "Ground" object, whose presence later shows that the
        // load really built the scene.
        SceneRegistry::Register("Battle", [] { World::CreateGameObject("Ground"); });
        GameObject& app = World::CreateGameObject("AppStateController");
        app.AddComponent<Core::State::AppStateController>();
        GameObject& scenes = World::CreateGameObject("SceneManager");
        scenes.transform().SetParent(&app.transform(), false);
        manager = &scenes.AddComponent<SceneManager>();

        GameObject& panelObject = World::CreateGameObject("LoadingPanel");
        bar = &World::CreateGameObject("Bar").AddComponent<Image>();
        bar->transform().SetParent(&panelObject.transform(), false);
        bar->type = ImageType::Filled;
        panel = &panelObject.AddComponent<SceneLoadingPanel>();
        panel->loadingBar = Ref<Image>(bar);
        panel->sceneManager = Ref<SceneManager>(manager);
        Step();  // Start subscribes
    }
    bool shown() const { return panel->gameObject().activeSelf(); }

    SceneManager* manager = nullptr;
    SceneLoadingPanel* panel = nullptr;
    Image* bar = nullptr;
};

}  // namespace

TEST_F(SceneLoadingPanelTest, ShowsDuringALoadAndHidesShortlyAfter) {
    // The panel is hidden and the bar left at 0.7 on purpose, so the load has to show the one and
    // reset the other to 0.
    panel->gameObject().SetActive(false);
    bar->SetFillAmount(0.7f);
    manager->LoadScene("Battle");
    EXPECT_TRUE(shown());
    EXPECT_EQ(bar->fillAmount(), 0.0f);

    Step(2);
    // The bar eases towards the progress by the frame time.
    EXPECT_GT(bar->fillAmount(), 0.0f);
    EXPECT_LT(bar->fillAmount(), manager->SceneLoadingProgress());

    while (manager->SceneLoadingProgress() < 1.0f) Step();
    // The easing alone would leave the bar slightly short, so the end of the load must set it to
    // exactly 1.
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_TRUE(shown());
    EXPECT_NE(World::Find("Ground"), nullptr);
    EXPECT_NE(World::Find("LoadingPanel"), nullptr);  // it survives the load

    const float loadedAt = Time::time();
    while (shown()) Step();
    // The time is taken when the load is complete, so only the delay is measured and not the load.
    EXPECT_GE(Time::time() - loadedAt, SceneLoadingPanel::kHideDelay);
}

TEST_F(SceneLoadingPanelTest, LoadStartingDuringTheHideDelayKeepsThePanelUp) {
    constexpr float kSlowFrame = 0.1f;  // the first hide would fall inside the second load
    manager->LoadScene("Battle");
    while (manager->SceneLoadingProgress() < 1.0f) Step();
    // One long frame uses up 0.1 seconds of the first delay before the second load begins. The
    // hide still pending from the first load must then not take effect.
    Step(1, kSlowFrame);
    manager->LoadScene("Battle");
    while (manager->SceneLoadingProgress() < 1.0f) {
        EXPECT_TRUE(shown());
        Step(1, kSlowFrame);
    }
    EXPECT_TRUE(shown());
    // Three frames of 0.1 seconds outlast the delay that follows the second load.
    Step(3, kSlowFrame);
    EXPECT_FALSE(shown());
}
