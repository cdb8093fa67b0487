/*
 * Checks how a RectTransform turns anchors, pivot, position and size into a rectangle, under a
 * screen-filling canvas, under nested parents and in world space. The parent's size times the
 * anchors gives an anchor box; sizeDelta is added to that box's size, and the pivot decides which
 * point of the result sits at the anchored position. World rectangles are read back straight after
 * a field, parent or screen size changes, with no frame stepped in between, so a cached result
 * would have to notice direct writes.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

class RectTransformTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject& root = World::CreateGameObject("Canvas");
        rootRect = &root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
    }
    // Parents first and adds the RectTransform second, so the returned reference is the object's
    // final transform, with default fields the caller overrides.
    RectTransform& Child(RectTransform& parent) {
        GameObject& go = World::CreateGameObject("Child");
        go.transform().SetParent(&parent, false);
        return go.AddComponent<RectTransform>();
    }
    RectTransform* rootRect = nullptr;
};

// One row of a placement table: the five fields to write and the rectangle they must give.
struct PlacementCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // under a 1280x720 overlay canvas
};

}  // namespace

// An overlay root takes its rectangle from the screen, so its own size and position have no
// effect.
TEST_F(RectTransformTest, OverlayRootCoversTheScreenWhateverItsFields) {
    rootRect->sizeDelta = {10, 10};
    rootRect->anchoredPosition = {500, 500};
    EXPECT_EQ(rootRect->GetWorldRect(), (Rect{0, 0, 1280, 720}));
    Screen::SetResolution(800, 600);
    EXPECT_EQ(rootRect->GetWorldRect(), (Rect{0, 0, 800, 600}));
}

// Worked case, stretched with margins: the anchor box is 1280x720 and sizeDelta shrinks it to
// 1260x680. The centre pivot sits at (640, 360), so the lower-left corner is (640 - 630, 360 -
// 340) = (10, 20).
TEST_F(RectTransformTest, ChildRectFollowsAnchorsPivotPositionAndSize) {
    const PlacementCase cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {"bottom-left, pivot at corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right, pivot at corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1170, 650, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
        {"stretched horizontally at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 80}, {0, 5, 1280, 80}},
        {"pivot moves the rect, not the anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 50}, {540, 360, 100, 50}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new child; earlier ones stay under the root, since siblings do not
        // influence each other here.
        RectTransform& rt = Child(*rootRect);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        EXPECT_EQ(rt.GetWorldRect(), c.expected);
    }
}

TEST_F(RectTransformTest, NestedRectsAndScaleCompose) {
    RectTransform& panel = Child(*rootRect);
    panel.SetAnchors({0, 0});
    panel.pivot = {0, 0};
    panel.anchoredPosition = {100, 100};
    panel.sizeDelta = {200, 100};
    RectTransform& inner = Child(panel);
    inner.anchorMin = {0.5f, 0};
    inner.anchorMax = {1, 1};
    inner.pivot = {0, 0};
    inner.sizeDelta = {0, 0};
    // The inner anchors span the right half of the 200-wide panel, so x is 100 + 100 and the width
    // 100.
    EXPECT_EQ(inner.GetWorldRect(), (Rect{200, 100, 100, 100}));

    // Scale acts about the panel's pivot and carries to the child.
    panel.SetLocalScale({2, 2, 1});
    EXPECT_EQ(panel.GetWorldRect(), (Rect{100, 100, 400, 200}));
    // The child's offset of 100 inside the panel doubles too, hence x = 100 + 200, along with its
    // size.
    EXPECT_EQ(inner.GetWorldRect(), (Rect{300, 100, 200, 200}));
}

// The lower and left edges belong to the rectangle, the upper and right ones do not, so a point on
// a shared border hits just one of two adjacent rectangles.
TEST_F(RectTransformTest, ContainsIsHalfOpenSoNeighboursNeverShareAPoint) {
    RectTransform& rt = Child(*rootRect);
    rt.SetAnchors({0, 0});
    rt.pivot = {0, 0};
    rt.sizeDelta = {100, 50};
    EXPECT_TRUE(rt.RectangleContainsScreenPoint({0, 0}));
    EXPECT_TRUE(rt.RectangleContainsScreenPoint({99.9f, 49.9f}));
    EXPECT_FALSE(rt.RectangleContainsScreenPoint({100, 10}));
    EXPECT_FALSE(rt.RectangleContainsScreenPoint({10, 50}));
    EXPECT_FALSE(rt.RectangleContainsScreenPoint({-0.1f, 10}));
}

TEST_F(RectTransformTest, WorldSpaceRootIsItsSizeAroundItsPivot) {
    GameObject& bar = World::CreateGameObject("HealthBar");
    auto& rt = bar.AddComponent<RectTransform>();
    bar.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    rt.sizeDelta = {2, 0.25f};
    // The screen plays no part here: the default centre pivot lies at the origin, and half of the
    // 2 x 0.25 size falls on each side.
    EXPECT_EQ(rt.GetWorldRect(), (Rect{-1, -0.125f, 2, 0.25f}));
}

TEST_F(RectTransformTest, ReplacingTheTransformKeepsTheHierarchy) {
    GameObject& go = World::CreateGameObject("Plain");
    go.transform().SetParent(rootRect, false);
    auto& rt = go.AddComponent<RectTransform>();
    EXPECT_EQ(rt.parentRect(), rootRect);
    // The parent's child list must point at the new transform as well; a stale entry would still
    // refer to the replaced one.
    EXPECT_EQ(rootRect->GetChild(0), &rt);
}

TEST_F(RectTransformTest, RectFollowsFieldsWrittenDirectlyAReparentingAndTheScreen) {
    RectTransform& left = Child(*rootRect);
    left.anchorMin = {0, 0};
    left.anchorMax = {0.5f, 1};
    left.pivot = {0, 0};
    left.sizeDelta = {0, 0};
    RectTransform& right = Child(*rootRect);
    right.anchorMin = {0.5f, 0};
    right.anchorMax = {1, 1};
    right.pivot = {0, 0};
    right.sizeDelta = {0, -20};
    RectTransform& item = Child(left);
    item.anchorMin = {0, 0};
    item.anchorMax = {1, 0};
    item.pivot = {0, 0};
    item.sizeDelta = {0, 40};
    EXPECT_EQ(item.GetWorldRect(), (Rect{0, 0, 640, 40}));

    // Public fields of the item and of a parent, written without any setter.
    item.anchorMin = {0.5f, 0};
    EXPECT_EQ(item.GetWorldRect(), (Rect{320, 0, 320, 40}));
    left.anchoredPosition = {0, 100};
    EXPECT_EQ(item.GetWorldRect(), (Rect{320, 100, 320, 40}));

    item.transform().SetParent(&right, false);
    EXPECT_EQ(item.parentRect(), &right);
    // The right half starts at 640 and the item at half of its 640 width, so x is 960. The y
    // offset of 100 belonged to the old parent and is gone.
    EXPECT_EQ(item.GetWorldRect(), (Rect{960, 0, 320, 40}));

    Screen::SetResolution(800, 600);
    EXPECT_EQ(item.GetWorldRect(), (Rect{600, 0, 200, 40}));
    // rect() is local, measured from the pivot, so its origin is (0, 0) although the panel starts
    // at x 400; the height is 600 - 20.
    EXPECT_EQ(right.rect(), (Rect{0, 0, 400, 580}));

    item.transform().SetParent(nullptr, false);
    EXPECT_EQ(item.parentRect(), nullptr);
}

TEST_F(RectTransformTest, RectWithinAParentRectIsTheRectUnderThatParent) {
    RectTransform& panel = Child(*rootRect);
    panel.SetAnchors({0, 0});
    panel.sizeDelta = {300, 90};
    // Here expected is the local rectangle around the child's own pivot, under the 300x90 panel.
    // That is why the anchored position (7, 3) leaves no trace in the first case, while a pivot of
    // 0.25 across a width of 300 gives x = -75 in the last.
    const PlacementCase cases[] = {
        {"point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {7, 3}, {40, 20}, {-20, -10, 40, 20}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0, 1}, {0, 0}, {-10, -30}, {0, -60, 290, 60}},
        {"stretched across, pivot at the top", {0, 1}, {1, 1}, {0.25f, 1}, {0, 0}, {0, 15}, {-75, -15, 300, 15}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform& rt = Child(panel);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        EXPECT_EQ(rt.rect(), c.expected);
        // Passing the parent's rectangle in must agree with looking it up through the hierarchy.
        EXPECT_EQ(rt.RectWithin(panel.rect()), rt.rect());
    }
}
