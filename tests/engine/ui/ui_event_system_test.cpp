/*
 * Drives the EventSystem with scripted mouse and touch input and checks which widgets hear about
 * it. A test places widgets on the canvas made in SetUp, queues actions on the scripted source and
 * calls RunScript, which steps frames until the script is used up. Handlers then append to a
 * shared log or raise counters, and the test compares these with the expected sequence. Other
 * tests skip the script and ask RaycastTop, RaycastAll or IsPointerOverUI directly, which shows
 * how draw order, canvas state and groups decide what is hit.
 */
#include "engine/ui/event_system.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

using Log = std::vector<std::string>;

/// Writes every pointer event it gets as "name:event".
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Not owned, and used by Write without a null check, so it has to be set before the first
    // event arrives. Record does that.
    Log* log = nullptr;
    bool withDrag = true;
    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }
    void OnBeginDrag(PointerEventData&) override { Write("begin-drag"); }
    void OnDrag(PointerEventData&) override { Write("drag"); }
    void OnEndDrag(PointerEventData&) override { Write("end-drag"); }

private:
    void Write(const char* what) { log->push_back(name() + ":" + what); }
};

/// Only pointer-down and up, as a spell button uses.
class PressRecorder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    // The test sets this itself right after adding the component, since Record only attaches a
    // Recorder.
    Log* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(name() + ":up"); }
};

// Gives each test an overlay canvas with sort order 0, a scripted input source and an empty log.
class UIEventTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Debug::SetEcho(false);
        // Shared with Input: the test queues actions through this pointer, and Input reads the
        // same source while frames are stepped.
        source = std::make_shared<ScriptedInputSource>();
        Input::SetSource(source);
        canvas = &MakeCanvas("Canvas", RenderMode::ScreenSpaceOverlay, 0);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The echo setting is static and outlives the test, so it is turned on again for whatever
        // runs next.
        Debug::SetEcho(true);
    }

    static Canvas& MakeCanvas(const char* name, RenderMode mode, int order) {
        GameObject& go = World::CreateGameObject(name);
        go.AddComponent<RectTransform>();
        Canvas& c = go.AddComponent<Canvas>();
        c.renderMode = mode;
        c.sortingOrder = order;
        return c;
    }
    /// An image at (x, y) from the parent's lower-left corner.
    static GameObject& MakeWidget(const char* name, Component& parent, float x, float y, float w, float h) {
        GameObject& go = World::CreateGameObject(name);
        go.transform().SetParent(&parent.transform(), false);
        go.AddComponent<Image>();
        // The cast is unchecked. It relies on the object holding a RectTransform by now, although
        // this function adds just an Image, so keep it below that call.
        auto& rt = static_cast<RectTransform&>(go.transform());
        // With anchors and pivot both at the lower-left corner, x, y, w and h are the edges of the
        // widget in canvas units. A widget at 100, 100 with size 100 by 50 covers x 100 to 200 and
        // y 100 to 150, which makes the hit points in the tests easy to check.
        rt.SetAnchors({0, 0});
        rt.pivot = {0, 0};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {w, h};
        return go;
    }
    // Returns the recorder so that a test can go on to change it, for instance to disable it.
    Recorder& Record(GameObject& go) {
        Recorder& r = go.AddComponent<Recorder>();
        r.log = &log;
        return r;
    }
    void RunScript() {
        while (!source->idle()) Step();
        // One more frame once the source is idle, so the checks run after a frame that had no
        // scripted actions left.
        Step();
    }

    std::shared_ptr<ScriptedInputSource> source;
    // Not owned. Anything that resets the engine has to make a new canvas and store it here, as
    // the drag threshold test does.
    Canvas* canvas = nullptr;
    Log log;
};

}  // namespace

TEST_F(UIEventTest, MouseTapSendsEnterDownUpClickAndKeepsHovering) {
    Record(MakeWidget("A", *canvas, 100, 100, 100, 50));
    source->Tap({150, 120});
    RunScript();
    EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click"}));
    // No exit came with the release, because a mouse stays where it is after a click. It takes a
    // move off the widget to end the hover.
    source->MoveMouse({600, 600});
    RunScript();
    EXPECT_EQ(log.back(), "A:exit");
}

TEST_F(UIEventTest, TouchTapEndsWithExit) {
    Record(MakeWidget("A", *canvas, 100, 100, 100, 50));
    // The first argument is the finger id. A lifted finger is no longer anywhere, so unlike the
    // mouse it also ends the hover.
    source->TouchTap(3, {150, 120});
    RunScript();
    EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(UIEventTest, ClickOnlyWhenReleasedOverTheSameWidget) {
    Button& a = MakeWidget("A", *canvas, 0, 0, 100, 100).AddComponent<Button>();
    Button& b = MakeWidget("B", *canvas, 200, 0, 100, 100).AddComponent<Button>();
    int clicksA = 0, clicksB = 0;
    a.OnClick.Subscribe([&] { ++clicksA; });
    b.OnClick.Subscribe([&] { ++clicksB; });

    // Pressed on A, which spans x 0 to 100, and released on B, which spans 200 to 300. Neither saw
    // both halves, so neither clicks.
    source->MouseDown(0, {50, 50});
    source->MoveMouse({250, 50});
    source->MouseUp(0);
    RunScript();
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);

    // Out and back in before the release still clicks.
    source->MouseDown(0, {50, 50});
    source->MoveMouse({250, 50});
    source->MoveMouse({60, 50});
    source->MouseUp(0);
    RunScript();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
}

TEST_F(UIEventTest, PressAndReleaseAlwaysPairOnThePressedWidget) {
    GameObject& a = MakeWidget("A", *canvas, 0, 0, 100, 100);
    a.AddComponent<PressRecorder>().log = &log;
    source->MouseDown(0, {50, 50});
    // The release happens far outside A, yet A must still get its up event; otherwise a widget
    // that acts while held would stay pressed.
    source->MoveMouse({500, 500});
    source->MouseUp(0);
    RunScript();
    EXPECT_EQ(log, (Log{"A:down", "A:up"}));
}

TEST_F(UIEventTest, DragThresholdDecidesBetweenClickAndDrag) {
    struct Case {
        float distance;
        bool drags;
    };
    // The default threshold is 10 pixels and counts as reached at exactly 10: 9.9 is still a
    // click, 10 is a drag.
    for (const Case c : {Case{0, false}, Case{5, false}, Case{9.9f, false}, Case{10, true}, Case{40, true}}) {
        SCOPED_TRACE(c.distance);
        // Each distance starts from a fresh engine, so the source and the canvas have to be set up
        // again before widgets are made.
        Engine::Reset();
        Input::SetSource(source);
        canvas = &MakeCanvas("Canvas", RenderMode::ScreenSpaceOverlay, 0);
        // A button inside a draggable panel: once the panel drags, the button's press ends.
        GameObject& panel = MakeWidget("Panel", *canvas, 0, 0, 400, 400);
        Record(panel);
        Button& button = MakeWidget("Button", panel.transform(), 100, 100, 100, 100).AddComponent<Button>();
        int clicks = 0;
        button.OnClick.Subscribe([&] { ++clicks; });
        // The log belongs to the fixture and survives the reset; old entries would make a later
        // case look as if it had dragged.
        log.clear();

        // Even the longest drag ends at x 160, still on the button, which spans 100 to 200. A
        // missing click is therefore due to the drag and not to leaving the button.
        source->Drag({120, 120}, {120 + c.distance, 120}, 2);
        RunScript();
        const bool began = std::find(log.begin(), log.end(), "Panel:begin-drag") != log.end();
        const bool ended = std::find(log.begin(), log.end(), "Panel:end-drag") != log.end();
        EXPECT_EQ(began, c.drags);
        EXPECT_EQ(ended, c.drags);
        EXPECT_EQ(clicks, c.drags ? 0 : 1);
    }
}

TEST_F(UIEventTest, DragSequenceCarriesPositionsAndDeltas) {
    // With no threshold the first move already starts the drag, so its step is reported like the
    // others.
    EventSystem::SetPixelDragThreshold(0);
    GameObject& card = MakeWidget("Card", *canvas, 0, 0, 100, 100);
    struct Follower : Behaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
        std::vector<Vector2> positions, deltas;
        int begins = 0, ends = 0;
        void OnBeginDrag(PointerEventData&) override { ++begins; }
        void OnDrag(PointerEventData& e) override {
            positions.push_back(e.position);
            deltas.push_back(e.delta);
        }
        void OnEndDrag(PointerEventData& e) override {
            ++ends;
            // The press position stays at the starting point for the whole drag, however far the
            // pointer has gone.
            EXPECT_EQ(e.pressPosition, (Vector2{10, 10}));
        }
    };
    Follower& f = card.AddComponent<Follower>();
    // 300 pixels in 3 steps gives moves of 100 each, hence positions 110, 210 and 310.
    source->Drag({10, 10}, {310, 10}, 3);
    RunScript();
    EXPECT_EQ(f.begins, 1);
    EXPECT_EQ(f.ends, 1);
    // The pointer leaves the card, but the drag stays with it.
    EXPECT_EQ(f.positions, (std::vector<Vector2>{{110, 10}, {210, 10}, {310, 10}}));
    EXPECT_EQ(f.deltas, (std::vector<Vector2>{{100, 0}, {100, 0}, {100, 0}}));
}

TEST_F(UIEventTest, DraggedObjectDestroyedDuringTheDragIsLetGo) {
    GameObject& card = MakeWidget("Card", *canvas, 0, 0, 100, 100);
    Record(card);
    struct Destroyer : Behaviour, IDragHandler {
        // Destroys the object from inside its own drag callback, while the event system still has
        // it as the drag target.
        void OnDrag(PointerEventData&) override { World::Destroy(gameObject()); }
    };
    card.AddComponent<Destroyer>();
    // Four steps of 47.5 pixels, so the first one passes the threshold and three more moves follow
    // after the card was destroyed.
    source->Drag({10, 10}, {200, 10}, 4);
    RunScript();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Card:drag"), 1);
    // A destroyed object gets no closing event, so cleanup that must happen in this case cannot
    // rely on OnEndDrag.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Card:end-drag"), 0);
    EXPECT_FALSE(EventSystem::IsPointerOverUI({10, 10}));
}

TEST_F(UIEventTest, EnterAndExitWalkTheHierarchyBelowTheCommonParent) {
    GameObject& panel = MakeWidget("Panel", *canvas, 0, 0, 400, 200);
    Record(panel);
    Record(MakeWidget("Left", panel.transform(), 0, 0, 100, 100));
    Record(MakeWidget("Right", panel.transform(), 200, 0, 100, 100));
    // The first stop is on Left, the second on Right, the third on bare panel at 350, 150, and the
    // last outside everything.
    source->MoveMouse({50, 50});
    source->MoveMouse({250, 50});
    source->MoveMouse({350, 150});
    source->MoveMouse({900, 600});
    RunScript();
    // Enter goes from the inner widget outwards. Moving from Left to Right sends the panel
    // nothing, because it is the common parent and the pointer never left it.
    EXPECT_EQ(log, (Log{"Left:enter", "Panel:enter", "Left:exit", "Right:enter", "Right:exit", "Panel:exit"}));
}

TEST_F(UIEventTest, TopmostInDrawOrderTakesThePointer) {
    Button& under = MakeWidget("Under", *canvas, 0, 0, 200, 200).AddComponent<Button>();
    Button& over = MakeWidget("Over", *canvas, 50, 50, 100, 100).AddComponent<Button>();
    int underClicks = 0, overClicks = 0;
    under.OnClick.Subscribe([&] { ++underClicks; });
    over.OnClick.Subscribe([&] { ++overClicks; });

    source->Tap({100, 100});
    RunScript();
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);

    // Hits are listed from front to back, so the first entry is the one that takes the pointer,
    // and depth falls along the list.
    const std::vector<RaycastResult> hits = EventSystem::RaycastAll({100, 100});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.Get(), &over.gameObject());
    EXPECT_EQ(hits[1].gameObject.Get(), &under.gameObject());
    EXPECT_GT(hits[0].depth, hits[1].depth);

    // Moving the lower one last among its siblings puts it on top.
    under.transform().SetAsLastSibling();
    source->Tap({100, 100});
    RunScript();
    EXPECT_EQ(underClicks, 1);
}

TEST_F(UIEventTest, GraphicsThatAreNotTargetsLetThePointerThrough) {
    Button& under = MakeWidget("Under", *canvas, 0, 0, 200, 200).AddComponent<Button>();
    int clicks = 0;
    under.OnClick.Subscribe([&] { ++clicks; });
    GameObject& label = MakeWidget("Label", *canvas, 0, 0, 200, 200);
    GameObject& hidden = MakeWidget("Hidden", *canvas, 0, 0, 200, 200);
    GameObject& off = MakeWidget("Off", *canvas, 0, 0, 200, 200);
    // The three widgets cover Under completely and come later in draw order, so any one of them
    // that took the pointer would stop the click. They are ruled out in different ways: not a
    // raycast target, an inactive object, and a disabled graphic.
    label.GetComponent<Image>()->raycastTarget = false;
    hidden.SetActive(false);
    off.GetComponent<Image>()->SetEnabled(false);
    source->Tap({100, 100});
    RunScript();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventTest, ClearImageStillCatchesThePointer) {
    GameObject& blocker = MakeWidget("Blocker", *canvas, 0, 0, 200, 200);
    // Hit testing ignores colour, so an invisible image can serve as a shield over other widgets.
    // To let the pointer through, use raycastTarget instead.
    blocker.GetComponent<Image>()->color = Color::clear();
    EXPECT_TRUE(EventSystem::IsPointerOverUI({100, 100}));
}

TEST_F(UIEventTest, CanvasGroupGatesRaycastsAndInteraction) {
    Button& under = MakeWidget("Under", *canvas, 0, 0, 200, 200).AddComponent<Button>();
    GameObject& group = World::CreateGameObject("Group");
    group.transform().SetParent(&canvas->transform(), false);
    auto& groupRect = group.AddComponent<RectTransform>();
    // The group spans the canvas, so its child Over lies exactly on top of Under and the two
    // compete for the same tap.
    groupRect.StretchToParent();
    CanvasGroup& cg = group.AddComponent<CanvasGroup>();
    Button& over = MakeWidget("Over", group.transform(), 0, 0, 200, 200).AddComponent<Button>();
    int underClicks = 0, overClicks = 0;
    under.OnClick.Subscribe([&] { ++underClicks; });
    over.OnClick.Subscribe([&] { ++overClicks; });

    // The group setting reaches Over below it, so the tap falls through to Under.
    cg.SetBlocksRaycasts(false);
    source->Tap({100, 100});
    RunScript();
    EXPECT_EQ(underClicks, 1);
    EXPECT_EQ(overClicks, 0);

    // Not interactable: it still blocks, but clicks do nothing and the tint says disabled.
    cg.SetBlocksRaycasts(true);
    cg.SetInteractable(false);
    source->Tap({100, 100});
    RunScript();
    // Still 1 from the first tap: Over swallowed this one although it did nothing with it.
    EXPECT_EQ(underClicks, 1);
    EXPECT_EQ(overClicks, 0);
    EXPECT_TRUE(EventSystem::IsPointerOverUI({100, 100}));
    EXPECT_FALSE(over.IsInteractable());
    EXPECT_EQ(over.GetComponent<Image>()->stateTint(), over.colors.disabledColor);

    cg.SetInteractable(true);
    // No frame is stepped between the two lines, so the tint has to follow the group change at
    // once.
    EXPECT_EQ(over.GetComponent<Image>()->stateTint(), over.colors.highlightedColor);  // the mouse is still on it
    source->Tap({100, 100});
    RunScript();
    EXPECT_EQ(overClicks, 1);
}

TEST_F(UIEventTest, OverlayCanvasesDrawOverWorldSpaceOnesAndWorldSpaceIsNotHit) {
    // A sort order of 100 against 0 does not help: render mode is compared first, so the
    // world-space canvas is still drawn beneath the overlay.
    Canvas& bars = MakeCanvas("Bars", RenderMode::WorldSpace, 100);
    MakeWidget("Bar", bars, -50, -50, 100, 100);
    const std::vector<Canvas*> order = Canvas::RootCanvasesInDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], &bars);
    EXPECT_EQ(order[1], canvas);
    // The bar spans -50 to 50 both ways and the overlay canvas has no widgets, so a hit at 0, 0
    // could come from the bar alone.
    EXPECT_FALSE(EventSystem::IsPointerOverUI({0, 0}));
}

TEST_F(UIEventTest, HigherSortOrderIsOnTopAndTiesGoToTheLaterCanvas) {
    // The sort orders are 5 for Front, 0 for the fixture's canvas and -1 for Back, with a widget
    // at the same place in each.
    Canvas& front = MakeCanvas("Front", RenderMode::ScreenSpaceOverlay, 5);
    Canvas& back = MakeCanvas("Back", RenderMode::ScreenSpaceOverlay, -1);
    MakeWidget("InCanvas", *canvas, 0, 0, 100, 100);
    MakeWidget("InFront", front, 0, 0, 100, 100);
    MakeWidget("InBack", back, 0, 0, 100, 100);
    EXPECT_EQ(EventSystem::RaycastTop({50, 50}).gameObject->name, "InFront");

    front.SetEnabled(false);
    EXPECT_EQ(EventSystem::RaycastTop({50, 50}).gameObject->name, "InCanvas");

    // Same sort order 0 as the fixture's canvas, but created later, so it wins the tie. Front is
    // still disabled here and does not interfere.
    Canvas& late = MakeCanvas("Late", RenderMode::ScreenSpaceOverlay, 0);
    MakeWidget("InLate", late, 0, 0, 100, 100);
    EXPECT_EQ(EventSystem::RaycastTop({50, 50}).gameObject->name, "InLate");
}

TEST_F(UIEventTest, DisabledNestedCanvasHidesItsSubtree) {
    GameObject& part = World::CreateGameObject("Part");
    part.transform().SetParent(&canvas->transform(), false);
    part.AddComponent<RectTransform>().StretchToParent();
    Canvas& nested = part.AddComponent<Canvas>();
    MakeWidget("Inside", nested, 0, 0, 100, 100);
    EXPECT_TRUE(EventSystem::IsPointerOverUI({50, 50}));
    nested.SetEnabled(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI({50, 50}));
    // The reverse case: the nested canvas is enabled again, but its disabled root keeps the whole
    // tree out of reach.
    canvas->SetEnabled(false);
    nested.SetEnabled(true);
    EXPECT_FALSE(EventSystem::IsPointerOverUI({50, 50}));
}

TEST_F(UIEventTest, IsPointerOverUIFollowsMouseAndFingers) {
    MakeWidget("Bar", *canvas, 0, 0, 1280, 100);
    source->MoveMouse({640, 50});
    // The form without a position depends on the pointers' current state, so a frame has to run
    // after each scripted action before asking.
    Step();
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    source->MoveMouse({640, 400});
    Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    // The mouse still rests at 640, 400, off the bar, so the answer now comes from the finger at
    // 10, 10.
    source->TouchBegin(0, {10, 10});
    Step();
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
}

TEST_F(UIEventTest, PressReachesHandlersBeforeUpdateOfTheSameFrame) {
    // The build button: a press on it must be seen by its own Update in that frame.
    struct PressThenUpdate : Behaviour, IPointerEnterHandler, IPointerExitHandler {
        bool inside = false;
        int pressesSeen = 0;
        void OnPointerEnter(PointerEventData&) override { inside = true; }
        void OnPointerExit(PointerEventData&) override { inside = false; }
        void Update() override {
            // This counts only if the enter event has already set inside when Update runs in the
            // press frame. Were pointer events sent after Update, a press that brings its own
            // enter would be missed.
            if (inside && Input::GetMouseButtonDown(0)) ++pressesSeen;
        }
    };
    auto& button = MakeWidget("Build", *canvas, 0, 0, 100, 100).AddComponent<PressThenUpdate>();
    source->SetMouseAsTouch(true);
    source->Tap({50, 50});
    RunScript();
    EXPECT_EQ(button.pressesSeen, 1);
}

TEST_F(UIEventTest, TwoFingersWorkTwoButtonsAndMouseAsTouchClicksOnce) {
    Button& a = MakeWidget("A", *canvas, 0, 0, 100, 100).AddComponent<Button>();
    Button& b = MakeWidget("B", *canvas, 200, 0, 100, 100).AddComponent<Button>();
    int clicksA = 0, clicksB = 0;
    a.OnClick.Subscribe([&] { ++clicksA; });
    b.OnClick.Subscribe([&] { ++clicksB; });
    // Frame puts both operations into a single frame, so the two fingers are down together and
    // each must keep its own pressed widget.
    source->Frame({InputOp::TouchBegin(1, {50, 50}), InputOp::TouchBegin(2, {250, 50})});
    source->Frame({InputOp::TouchEnd(1), InputOp::TouchEnd(2)});
    RunScript();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);

    source->SetMouseAsTouch(true);
    source->Tap({50, 50});
    RunScript();
    // Up by one and not two: with the mouse also acting as a touch, a single tap must not be
    // handled twice.
    EXPECT_EQ(clicksA, 2);
}

TEST_F(UIEventTest, CanceledTouchDoesNotClick) {
    Record(MakeWidget("A", *canvas, 100, 100, 100, 100));
    source->TouchBegin(0, {150, 150});
    source->TouchCancel(0);
    RunScript();
    // A cancelled touch still sends up and exit, so pressed and hover states get cleared, but no
    // click.
    EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:exit"}));
}

TEST_F(UIEventTest, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
    struct Thrower : Behaviour, IPointerClickHandler {
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    GameObject& a = MakeWidget("A", *canvas, 0, 0, 100, 100);
    // Added before the recorder on the same object, so an exception that ended the dispatch would
    // also keep the click out of the log.
    a.AddComponent<Thrower>();
    Record(a);
    LogCapture capture;
    source->Tap({50, 50});
    RunScript();
    EXPECT_TRUE(capture.HasError("click handler on 'A' threw: boom"));
    EXPECT_EQ(log.back(), "A:click");
}

TEST_F(UIEventTest, EventsGoToTheNearestEnabledHandlerUpTheHierarchy) {
    GameObject& panel = MakeWidget("Panel", *canvas, 0, 0, 200, 200);
    Recorder& panelRecorder = Record(panel);
    GameObject& icon = MakeWidget("Icon", panel.transform(), 0, 0, 50, 50);
    Recorder& iconRecorder = Record(icon);
    // Only the recorder is disabled; the icon's image still takes the hit at 10, 10. The events
    // then pass on to the panel, the next parent with an enabled handler.
    iconRecorder.SetEnabled(false);
    source->Tap({10, 10});
    RunScript();
    EXPECT_EQ(log, (Log{"Panel:enter", "Panel:down", "Panel:up", "Panel:click"}));
    (void)panelRecorder;
}

TEST_F(UIEventTest, HitTestSeesWidgetsChangedSinceTheLastPointerPass) {
    // A pointer resting over the screen runs hit tests every frame; each must see the
    // widgets as they are now, whatever changed them and however.
    source->MoveMouse({50, 50});
    Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUI());

    GameObject& hidden = MakeWidget("Hidden", *canvas, 0, 0, 100, 100);
    hidden.SetActive(false);
    Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUI({50, 50}));
    hidden.SetActive(true);
    // Asked right after the change without stepping a frame, so a result kept from the last
    // pointer pass would be wrong here.
    EXPECT_EQ(EventSystem::RaycastTop({50, 50}).gameObject.Get(), &hidden);

    auto& rt = static_cast<RectTransform&>(hidden.transform());
    rt.anchoredPosition = {300, 0};  // a field, not a setter
    EXPECT_FALSE(EventSystem::IsPointerOverUI({50, 50}));
    EXPECT_TRUE(EventSystem::IsPointerOverUI({350, 50}));

    // A widget added on top in the middle of a frame takes the pointer at once.
    GameObject& added = MakeWidget("Added", *canvas, 300, 0, 100, 100);
    EXPECT_EQ(EventSystem::RaycastTop({350, 50}).gameObject.Get(), &added);
    // Added still lies on top at this spot, but once it is no target the widget beneath it answers
    // again.
    added.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(EventSystem::RaycastTop({350, 50}).gameObject.Get(), &hidden);

    // The button is added to a widget that was already hit-tested, and it gets the tap through
    // Added, which covers the same area but is no target.
    Button& button = hidden.AddComponent<Button>();
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });
    source->Tap({350, 50});
    RunScript();
    EXPECT_EQ(clicks, 1);
}
