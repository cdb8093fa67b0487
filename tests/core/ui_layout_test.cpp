/*
 * Checks that a layout shows and hides its screen by toggling the canvas component while the game
 * object stays active. The screen carries a child image as a pointer target and a ticking script,
 * so both the lost pointer hit and the continuing updates can be observed. A second case covers a
 * layout whose canvas was never assigned.
 */
#include "core/ui_layout.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/core/debug.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane;
using namespace Torvane::Engine;

class UILayoutTest : public Testing::EngineFixture {};

TEST_F(UILayoutTest, ShowAndHideSwitchOnlyTheCanvasComponent) {
    GameObject& screen = World::CreateGameObject("Screen");
    screen.AddComponent<RectTransform>();
    Canvas& canvas = screen.AddComponent<Canvas>();
    GameObject& bar = World::CreateGameObject("Bar");
    bar.transform().SetParent(&screen.transform(), false);
    bar.AddComponent<Image>();
    struct Ticker : Behaviour {
        int updates = 0;
        void Update() override { ++updates; }
    };
    Ticker& ticker = screen.AddComponent<Ticker>();
    auto& layout = screen.AddComponent<Core::UILayout>();
    layout.canvas = Ref<Canvas>(&canvas);

    layout.Hide();
    EXPECT_FALSE(canvas.enabled());
    EXPECT_TRUE(screen.activeSelf());
    EXPECT_FALSE(EventSystem::IsPointerOverUI({640, 360}));
    Step();
    EXPECT_EQ(ticker.updates, 1);  // its scripts keep running
    layout.Show();
    EXPECT_TRUE(canvas.enabled());
    EXPECT_TRUE(EventSystem::IsPointerOverUI({640, 360}));
}

TEST_F(UILayoutTest, MissingCanvasIsLoggedWithTheLayoutName) {
    // Echo is a static setting shared by the whole test process, so it is switched back on at the
    // end.
    Debug::SetEcho(false);
    LogCapture capture;
    World::CreateGameObject("Menu").AddComponent<Core::UILayout>().Show();
    EXPECT_TRUE(capture.HasError("UILayout 'Menu': canvas is not set"));
    Debug::SetEcho(true);
}
