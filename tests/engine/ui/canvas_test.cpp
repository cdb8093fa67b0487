/*
 * Checks that the list of root canvases stays right while canvases change between calls. A test
 * builds canvases with MakeCanvas, asks for RootCanvasesInDrawOrder so that a list may be cached,
 * changes one thing and asks again. The changes cover sort order, render mode, parents, the
 * enabled flag, destruction and a canvas added higher up. No frame is stepped in between, so a
 * stale list would show at once.
 */
#include "engine/ui/canvas.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

// The draw order is cached between calls; these are the changes that must show through.
class CanvasDrawOrderTest : public EngineFixture {
protected:
    static Canvas& MakeCanvas(const char* name, RenderMode mode, int order) {
        GameObject& go = World::CreateGameObject(name);
        go.AddComponent<RectTransform>();
        Canvas& c = go.AddComponent<Canvas>();
        c.renderMode = mode;
        c.sortingOrder = order;
        return c;
    }
};

}  // namespace

TEST_F(CanvasDrawOrderTest, ChangedSortOrderAndRenderModeReorderTheCachedList) {
    Canvas& a = MakeCanvas("A", RenderMode::ScreenSpaceOverlay, 1);
    Canvas& b = MakeCanvas("B", RenderMode::ScreenSpaceOverlay, 2);
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{&a, &b}));
    // A plain assignment rather than a setter call, so the next query has to notice the new value
    // by itself.
    a.sortingOrder = 3;
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{&b, &a}));
    // World-space canvases come before overlays whatever their sortingOrder: A leads although its
    // 3 is above B's 2.
    a.renderMode = RenderMode::WorldSpace;
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{&a, &b}));
    // An index into the list just checked: A at 0 is world space, so the overlays start at 1.
    EXPECT_EQ(Canvas::FirstOverlayInDrawOrder(), 1u);
}

TEST_F(CanvasDrawOrderTest, CanvasesThatComeGoOrMoveUnderAnotherCanvasShowThrough) {
    Canvas& a = MakeCanvas("A", RenderMode::ScreenSpaceOverlay, 0);
    Canvas& b = MakeCanvas("B", RenderMode::ScreenSpaceOverlay, 1);
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder().size(), 2u);

    b.transform().SetParent(&a.transform(), false);  // now part of A's tree
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{&a}));
    b.transform().SetParent(nullptr, false);
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{&a, &b}));

    // A holder without a canvas of its own moving under A takes B's root status with it.
    GameObject& holder = World::CreateGameObject("Holder");
    b.transform().SetParent(&holder.transform(), false);
    // The holder has no canvas, so B below it is still a root.
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder().size(), 2u);
    holder.transform().SetParent(&a.transform(), false);
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{&a}));

    a.SetEnabled(false);  // a disabled root is not drawn, and B is still inside its tree
    EXPECT_TRUE(Canvas::RootCanvasesInDrawOrder().empty());
    a.SetEnabled(true);
    Canvas& c = MakeCanvas("C", RenderMode::ScreenSpaceOverlay, -1);
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{&c, &a}));
    // C goes away at once, so the list must not hand out its pointer any more.
    World::DestroyImmediate(&c.gameObject());
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{&a}));
}

TEST_F(CanvasDrawOrderTest, ACanvasAddedAboveAnExistingOneMakesItNested) {
    GameObject& parent = World::CreateGameObject("Parent");
    parent.AddComponent<RectTransform>();
    Canvas& inner = MakeCanvas("Inner", RenderMode::ScreenSpaceOverlay, 0);
    inner.transform().SetParent(&parent.transform(), false);
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{&inner}));
    // Inner itself does not change or move here; it stops being a root because of a component
    // added to its parent.
    Canvas& outer = parent.AddComponent<Canvas>();
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{&outer}));
}
