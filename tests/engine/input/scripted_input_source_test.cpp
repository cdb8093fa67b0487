/*
 * Feeds a queue of scripted operations to the static Input class and checks what it reports frame
 * by frame. The fixture installs one shared source, and the tests add operations to it, advance
 * with Step() and then read Input. A queued operation shows up only once its frame has been
 * stepped, so a read has to come after the Step() it depends on.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/input/scripted_input_source.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

// The defaulted comparison lets a whole run of frames be checked with one vector equality. The
// values stand in the order down, held, up.
struct MouseState {
    bool down, held, up;
    bool operator==(const MouseState&) const = default;
};

MouseState Mouse0() { return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }

class ScriptedInputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        source = std::make_shared<ScriptedInputSource>();
        Input::SetSource(source);
    }
    std::shared_ptr<ScriptedInputSource> source;
};

}  // namespace

TEST_F(ScriptedInputTest, TapIsDownOneFrameAndUpTheNext) {
    source->Tap({100, 50});
    std::vector<MouseState> seen;
    // One step more than the two frames a tap takes, to show that the release is reported for a
    // single frame.
    for (int i = 0; i < 3; ++i) {
        Step();
        seen.push_back(Mouse0());
    }
    EXPECT_EQ(seen, (std::vector<MouseState>{{true, true, false}, {false, false, true}, {false, false, false}}));
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 50}));
}

TEST_F(ScriptedInputTest, DragHoldsTheButtonWhileMovingInEqualSteps) {
    source->Drag({0, 0}, {30, 60}, 3);
    std::vector<Vector2> positions;
    std::vector<MouseState> states;
    // The queue's length sets the number of frames. Three moves take five: the press at the start,
    // moves of (10, 20) each, and a release at the end point.
    while (!source->idle()) {
        Step();
        positions.push_back(Input::mousePosition());
        states.push_back(Mouse0());
    }
    EXPECT_EQ(positions, (std::vector<Vector2>{{0, 0}, {10, 20}, {20, 40}, {30, 60}, {30, 60}}));
    EXPECT_EQ(states, (std::vector<MouseState>{{true, true, false},
                                               {false, true, false},
                                               {false, true, false},
                                               {false, true, false},
                                               {false, false, true}}));
    EXPECT_THROW(source->Drag({0, 0}, {1, 1}, 0), std::invalid_argument);
}

TEST_F(ScriptedInputTest, TouchesGoThroughTheirPhasesWithDeltas) {
    // One Frame call is one frame's batch, so both fingers begin together.
    source->Frame({InputOp::TouchBegin(3, {10, 10}), InputOp::TouchBegin(7, {500, 500})});
    source->Frame({InputOp::TouchMove(3, {15, 12})});
    source->Frame({InputOp::TouchEnd(3), InputOp::TouchCancel(7)});
    struct Expect {
        int count;
        TouchPhase phase3;
        Vector2 delta3;
        TouchPhase phase7;
    };
    // In the second frame finger 3 goes from (10, 10) to (15, 12), a delta of (5, 2), while finger
    // 7 has no operation and turns Stationary. Ended and cancelled touches still count in their
    // last frame.
    const Expect frames[] = {
        {2, TouchPhase::Began, {0, 0}, TouchPhase::Began},
        {2, TouchPhase::Moved, {5, 2}, TouchPhase::Stationary},
        {2, TouchPhase::Ended, {0, 0}, TouchPhase::Canceled},
    };
    for (const Expect& e : frames) {
        Step();
        ASSERT_EQ(Input::touchCount(), e.count);
        // The argument is an index into the current touches, not a finger id, hence the id checks
        // below.
        Touch t3 = Input::GetTouch(0), t7 = Input::GetTouch(1);
        EXPECT_EQ(t3.fingerId, 3);
        EXPECT_EQ(t3.phase, e.phase3);
        EXPECT_EQ(t3.deltaPosition, e.delta3);
        EXPECT_EQ(t7.fingerId, 7);
        EXPECT_EQ(t7.phase, e.phase7);
    }
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::invalid_argument);
}

TEST_F(ScriptedInputTest, KeysAndQueueAppendedLater) {
    source->KeyPress(KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // The release of Escape is still queued here, so the wait and the Space key line up behind it.
    source->Wait(1);
    source->KeyDown(KeyCode::Space);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // The first of these frames is the wait, the second presses Space.
    Step(2);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Step(3);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space)) << "an empty queue holds the device state";
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_THROW(Input::GetMouseButton(3), std::invalid_argument);
}

TEST_F(ScriptedInputTest, MouseCanAlsoReportAsFingerZero) {
    source->SetMouseAsTouch(true);
    source->Drag({0, 0}, {10, 0}, 1);
    std::vector<TouchPhase> phases;
    // A drag of one step fills three frames. The fourth has no touch, and GetTouch(0) would throw
    // there, hence the count check.
    for (int i = 0; i < 4; ++i) {
        Step();
        if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(ScriptedInputTest, ResetDropsTheSource) {
    source->KeyDown(KeyCode::F3);
    Step();
    Engine::Reset();
    // The fixture still holds its own pointer, so null means that Input let go of the source, not
    // that the source was destroyed.
    EXPECT_EQ(Input::source(), nullptr);
    EXPECT_FALSE(Input::GetKey(KeyCode::F3));
}
