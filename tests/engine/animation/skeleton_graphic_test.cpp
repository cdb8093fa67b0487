/*
 * Plays named animations on numbered tracks of a SkeletonGraphic and checks their time,
 * completion, pose and error reports. SetUp loads three animations with their lengths in seconds;
 * SetAnimation then returns the track's entry, which the tests watch while Step advances it.
 * Tracks run side by side, each with its own time.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/animation/skeleton_graphic.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

class SkeletonGraphicTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        graphic = &World::CreateGameObject("Hand").AddComponent<SkeletonGraphic>();
        graphic->SetSkeletonData({{"drag_in", 0.6f}, {"drag_static", 1.0f}, {"drag_out", 0.4f}});
    }
    SkeletonGraphic* graphic = nullptr;
};

TEST_F(SkeletonGraphicTest, TracksPlayLoopAndCompleteOnScaledTime) {
    const TrackEntry* entry = graphic->SetAnimation(0, "drag_in", false);
    ASSERT_NE(entry, nullptr);
    graphic->SetAnimation(1, "drag_static", true);
    Step(10, 0.1f);
    EXPECT_EQ(graphic->currentAnimation(0), "drag_in");
    EXPECT_TRUE(entry->IsComplete());
    // One second has passed, but the animation does not loop, so its time is held at its 0.6 s
    // length.
    EXPECT_NEAR(entry->animationTime(), 0.6f, 1e-5f);
    const TrackEntry* loop = graphic->GetCurrent(1);
    EXPECT_FALSE(loop->IsComplete());
    EXPECT_NEAR(loop->animationTime(), 0.0f, 1e-4f);  // a full loop of one second
    Time::SetTimeScale(0.0f);
    Step(5, 0.1f);
    // trackTime runs on without wrapping while animationTime wraps at the length: after 1.0 s they
    // read 1.0 and 0. With time scale 0 neither moves.
    EXPECT_NEAR(loop->trackTime, 1.0f, 1e-4f);
}

TEST_F(SkeletonGraphicTest, SettingAnAnimationRestartsTheTrack) {
    const TrackEntry* entry = graphic->SetAnimation(0, "drag_in", false);
    Step(3, 0.1f);
    graphic->SetAnimation(0, "drag_out", false);
    // The pointer from the first call stays valid because the entry is reused in place, so holders
    // of an entry see its content change when the track is set again.
    EXPECT_EQ(entry->animation, "drag_out");  // the track's entry, now showing the new animation
    EXPECT_FLOAT_EQ(entry->trackTime, 0.0f);
    graphic->ClearTracks();
    EXPECT_EQ(graphic->GetCurrent(0), nullptr);
    EXPECT_EQ(graphic->currentAnimation(0), "");
}

TEST_F(SkeletonGraphicTest, UnknownAnimationOrTrackIsReportedAndChangesNothing) {
    graphic->SetAnimation(0, "drag_in", true);
    LogCapture log;
    EXPECT_EQ(graphic->SetAnimation(0, "wave", true), nullptr);
    EXPECT_EQ(graphic->SetAnimation(-1, "drag_in", true), nullptr);
    EXPECT_EQ(graphic->SetAnimation(1000000, "drag_in", true), nullptr);
    EXPECT_TRUE(log.HasError("SkeletonGraphic on 'Hand': animation \"wave\" not found"));
    EXPECT_TRUE(log.HasError("track -1"));
    EXPECT_TRUE(log.HasError("track 1000000"));
    EXPECT_EQ(graphic->currentAnimation(0), "drag_in");
    // Bad skeleton data throws, while a bad animation name or track number is logged and returns
    // null. A repeated name and a length of 0 are both refused.
    EXPECT_THROW(graphic->SetSkeletonData({{"a", 1.0f}, {"a", 2.0f}}), std::invalid_argument);
    EXPECT_THROW(graphic->SetSkeletonData({{"a", 0.0f}}), std::invalid_argument);
}

TEST_F(SkeletonGraphicTest, SetupPoseHoldsUntilATrackPosesAgain) {
    Step();
    EXPECT_TRUE(graphic->isInSetupPose());  // nothing plays yet
    graphic->SetAnimation(0, "drag_static", true);
    Step();
    EXPECT_FALSE(graphic->isInSetupPose());
    graphic->SetToSetupPose();
    EXPECT_TRUE(graphic->isInSetupPose());
    // Returning to the setup pose does not clear the track. The animation is still current and
    // poses the skeleton again at the next step.
    EXPECT_EQ(graphic->currentAnimation(0), "drag_static");
    Step();
    EXPECT_FALSE(graphic->isInSetupPose());
}

}  // namespace
