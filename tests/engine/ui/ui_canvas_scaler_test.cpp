/*
 * Tests how CanvasScaler turns a screen size into one scale factor, and how that factor reaches
 * rectangles under an overlay canvas. The first test calls ScaleFactor directly with a table of
 * sizes; the second changes the Screen resolution and reads the rectangles back, which are in
 * pixels from GetWorldRect and in reference units from rect.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

class CanvasScalerTest : public EngineFixture {};

TEST_F(CanvasScalerTest, ScaleFollowsTheScreenAgainstTheReference) {
    struct Case {
        const char* what;
        int width, height;
        float match, expected;
    };
    // In the blend case the width ratio is 2560/1280 = 2 and the height ratio 360/720 = 0.5. A
    // plain average would give 1.25; the expected 1 is the geometric mean, so twice as wide and
    // half as high cancel out.
    const Case cases[] = {
        {"the reference itself", 1280, 720, 0.5f, 1.0f},
        {"twice as large", 2560, 1440, 0.5f, 2.0f},
        {"half as large", 640, 360, 0.0f, 0.5f},
        {"width only", 2560, 720, 0.0f, 2.0f},
        {"height only", 2560, 720, 1.0f, 1.0f},
        {"wider and lower blend to 1", 2560, 360, 0.5f, 1.0f},
        {"a match out of range is clamped", 2560, 720, 7.0f, 1.0f},
        {"no screen", 0, 720, 0.5f, 1.0f},
    };
    GameObject& go = World::CreateGameObject("Canvas");
    CanvasScaler& scaler = go.AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.width, c.height), c.expected, 1e-5f);
    }
    // Width and height ratios are both 2 here, so any usable blend gives 2. The point is that NaN
    // does not spread into the result.
    scaler.matchWidthOrHeight = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NEAR(scaler.ScaleFactor(2560, 1440), 2.0f, 1e-5f);
    // A zero reference width cannot be divided by, so the scale falls back to 1.
    scaler.referenceResolution = {0, 720};
    EXPECT_EQ(scaler.ScaleFactor(2560, 1440), 1.0f);
}

TEST_F(CanvasScalerTest, AnOverlayLaidOutForTheReferenceCoversTheSameShareOfAnyScreen) {
    GameObject& root = World::CreateGameObject("Canvas");
    RectTransform& rootRect = root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    GameObject& bar = World::CreateGameObject("Bar");
    bar.transform().SetParent(&rootRect, false);
    RectTransform& rect = bar.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.0f};
    rect.sizeDelta = {480, 160};
    rect.anchoredPosition = {0, 16};

    // The bar hangs from the middle of the bottom edge: x = 1280/2 - 480/2 = 400. At scale 2
    // below, all four numbers double.
    EXPECT_EQ(rect.GetWorldRect(), (Rect{400, 16, 480, 160}));
    Screen::SetResolution(2560, 1440);
    EXPECT_EQ(rootRect.GetWorldRect(), (Rect{0, 0, 2560, 1440}));
    EXPECT_EQ(rect.GetWorldRect(), (Rect{800, 32, 960, 320}));
    EXPECT_EQ(rect.rect().size(), (Vector2{480, 160})) << "the layout stays in reference units";
    // The point is in screen pixels. It lies inside the scaled bar, x 800 to 1760 and y 32 to 352,
    // but outside the unscaled one, which ends at x 880 and y 176.
    EXPECT_TRUE(rect.RectangleContainsScreenPoint({1279, 300}));
    Screen::SetResolution(640, 360);
    EXPECT_EQ(rect.GetWorldRect(), (Rect{200, 8, 240, 80}));
}

}  // namespace
