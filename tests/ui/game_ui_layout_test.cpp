/*
 * Checks that the game UI layout passes Show and Hide on to its parts as well as to its own
 * canvas. The root and two separate layouts are joined only by the parts list.
 */
#include "ui/game_ui_layout.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

class GameUILayoutTest : public Testing::GameFixture {};

// Makes a part that is not a child of the root, so it can only be reached through the parts list.
Core::UILayout& LayoutWithCanvas() {
    GameObject& object = World::CreateGameObject("Part");
    object.AddComponent<RectTransform>();
    auto& canvas = object.AddComponent<Canvas>();
    auto& layout = object.AddComponent<Core::UILayout>();
    layout.canvas = &canvas;
    return layout;
}

TEST_F(GameUILayoutTest, ShowAndHideReachEveryPart) {
    GameObject& root = World::CreateGameObject("GameUI");
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    auto& layout = root.AddComponent<GameUI::GameUILayout>();
    layout.canvas = &canvas;
    Core::UILayout& first = LayoutWithCanvas();
    Core::UILayout& second = LayoutWithCanvas();
    // The null entry would crash if it were used, and the entry for itself would make Show and
    // Hide call themselves without end.
    layout.parts = {&first, nullptr, &second, &layout};  // a missing part and itself are passed over

    layout.Hide();
    EXPECT_FALSE(canvas.enabled());
    EXPECT_FALSE(first.canvas->enabled());
    EXPECT_FALSE(second.canvas->enabled());
    layout.Show();
    EXPECT_TRUE(canvas.enabled());
    EXPECT_TRUE(first.canvas->enabled());
    EXPECT_TRUE(second.canvas->enabled());
}

}  // namespace
