/*
 * Checks how a horizontal layout group positions the children of a row, in screen rectangles
 * measured from the lower-left corner. The fixture builds a canvas, a row and on request its
 * items; a test sets padding, spacing or alignment and compares world rectangles. Layout is
 * triggered either directly through Rects() or by stepping a frame, so both routes are covered.
 */
#include "engine/ui/horizontal_layout_group.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;

namespace {

class LayoutTest : public Torvane::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject& root = World::CreateGameObject("Canvas");
        auto& rootRect = root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        GameObject& row = World::CreateGameObject("Row");
        // Parenting comes before the RectTransform is added; the new transform takes over the
        // place in the hierarchy.
        row.transform().SetParent(&rootRect, false);
        rowRect = &row.AddComponent<RectTransform>();
        // With anchors and pivot at the corner, the row covers x 100 to 400 and y 100 to 160, the
        // base for the expected numbers below.
        rowRect->SetAnchors({0, 0});
        rowRect->pivot = {0, 0};
        rowRect->anchoredPosition = {100, 100};
        rowRect->sizeDelta = {300, 60};
        layout = &row.AddComponent<HorizontalLayoutGroup>();
    }
    RectTransform& Item(float width, float height) {
        GameObject& go = World::CreateGameObject("Item");
        go.transform().SetParent(rowRect, false);
        auto& rt = go.AddComponent<RectTransform>();
        rt.sizeDelta = {width, height};
        items.push_back(&rt);
        return rt;
    }
    // Lays out at once, without a frame, and skips inactive items, so the result can be shorter
    // than items.
    std::vector<Rect> Rects() {
        layout->SetLayout();
        std::vector<Rect> out;
        for (RectTransform* rt : items)
            if (rt->gameObject().activeSelf()) out.push_back(rt->GetWorldRect());
        return out;
    }

    RectTransform* rowRect = nullptr;
    HorizontalLayoutGroup* layout = nullptr;
    std::vector<RectTransform*> items;
};

}  // namespace

TEST_F(LayoutTest, PlacesActiveChildrenLeftToRightInsidePadding) {
    Item(40, 20);
    Item(60, 30).pivot = {1, 1};  // the pivot does not move the slot
    Item(10, 10).gameObject().SetActive(false);
    Item(20, 20);
    layout->padding = {5, 0, 10, 0};
    layout->spacing = 4;
    // The first x is 100 + 5, the next 105 + 40 + 4 = 149, then 149 + 60 + 4 = 213; the inactive
    // item takes neither width nor spacing. Tops line up at 160 - 10 = 150, so the 30-high item
    // starts at y 120.
    EXPECT_EQ(Rects(), (std::vector<Rect>{{105, 130, 40, 20}, {149, 120, 60, 30}, {213, 130, 20, 20}}));
}

TEST_F(LayoutTest, AlignmentPlacesTheRowAndNegativePaddingShiftsIt) {
    Item(50, 20);
    Item(50, 20);
    layout->childAlignment = TextAnchor::MiddleCenter;
    // The items are 100 wide together, leaving 200 free: half of that goes on the left, giving x
    // 200.
    EXPECT_EQ(Rects(), (std::vector<Rect>{{200, 120, 50, 20}, {250, 120, 50, 20}}));
    layout->childAlignment = TextAnchor::LowerRight;
    EXPECT_EQ(Rects(), (std::vector<Rect>{{300, 100, 50, 20}, {350, 100, 50, 20}}));
    layout->childAlignment = TextAnchor::UpperLeft;
    layout->padding.left = -35;
    EXPECT_EQ(Rects(), (std::vector<Rect>{{65, 140, 50, 20}, {115, 140, 50, 20}}));
}

TEST_F(LayoutTest, RunsEveryFrameSoNewChildrenFallIntoPlace) {
    Item(50, 20);
    Step();
    Item(30, 20);
    Step();
    EXPECT_EQ(items[1]->GetWorldRect(), (Rect{150, 140, 30, 20}));
}

TEST_F(LayoutTest, FollowsAStretchedRowThroughAScreenResize) {
    // Stretched across the screen with right alignment: the row's right edge is the screen's.
    rowRect->anchorMin = {0, 0};
    rowRect->anchorMax = {1, 0};
    rowRect->anchoredPosition = {0, 0};
    rowRect->sizeDelta = {0, 60};
    layout->childAlignment = TextAnchor::UpperRight;
    Item(50, 20);
    RectTransform& stretched = Item(0, 20);
    stretched.anchorMin = {0, 0};
    stretched.anchorMax = {0.1f, 0};  // a tenth of the row wide until the layout fixes it
    Step();
    // The row is 1280 wide and the items 50 + 128 = 178, so the first starts at 1102.
    EXPECT_EQ(items[0]->GetWorldRect(), (Rect{1102, 40, 50, 20}));
    EXPECT_EQ(items[1]->GetWorldRect(), (Rect{1152, 40, 128, 20}));

    Screen::SetResolution(800, 600);
    Step();
    // The stretched item kept the size it had when the layout took it over.
    EXPECT_EQ(items[0]->GetWorldRect(), (Rect{622, 40, 50, 20}));
    EXPECT_EQ(items[1]->GetWorldRect(), (Rect{672, 40, 128, 20}));

    items[0]->sizeDelta = {70, 20};  // written directly, seen next frame
    Step();
    // The wider item pushes the start left: 800 - 70 - 128 = 602.
    EXPECT_EQ(items[0]->GetWorldRect(), (Rect{602, 40, 70, 20}));
}
