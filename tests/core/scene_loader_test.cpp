/*
 * Checks that the loading screen copies its progress to a text label and a fill image while the
 * next scene loads. One step is enough to start the load and update both widgets.
 */
#include "core/scene_loader.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/core/scene_registry.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

using namespace Torvane;
using namespace Torvane::Engine;

class SceneLoaderTest : public Testing::GameFixture {};

TEST_F(SceneLoaderTest, WidgetsShowTheProgressWhileLoading) {
    SceneRegistry::Register("Launch", [] {});
    // Registered second, which makes it the scene at build index 1.
    SceneRegistry::Register("Menu", [] {});
    GameObject& screen = World::CreateGameObject("Loader");
    screen.DontDestroyOnLoad();
    Image& image = World::CreateGameObject("Fill").AddComponent<Image>();
    Text& label = World::CreateGameObject("Percent").AddComponent<Text>();
    image.transform().SetParent(&screen.transform(), false);
    label.transform().SetParent(&screen.transform(), false);
    auto& loader = screen.AddComponent<SceneLoader>();
    loader.progressImage = Ref<Image>(&image);
    loader.progressText = Ref<Text>(&label);
    // Starts full, so the final check for less than 1 passes only if the loader has written to the
    // image.
    image.SetFillAmount(1.0f);
    Step();  // Start loads build index 1
    EXPECT_EQ(label.text(), loader.ProgressText());
    EXPECT_FALSE(label.text().empty());
    EXPECT_EQ(image.fillAmount(), loader.ProgressFill());
    EXPECT_LT(image.fillAmount(), 1.0f);
}
