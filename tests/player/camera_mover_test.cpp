/*
 * Drags a finger over the battle view and checks where the camera ends up. The mover turns finger
 * travel into a shift along z, holds it between -10 and 10, and may be stopped by its lock or by
 * the user's interface. The fixture starts the camera at z = 0, and a finger moving up the screen
 * makes z negative.
 */
#include "player/camera_mover.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "player/battle_input_fixture.h"

namespace Torvane {
namespace {

using Engine::Vector2;
using Engine::Vector3;

/// A person pans by dragging a finger (the mouse reports itself as finger 0 too).
class CameraMoverTest : public Testing::BattleInputFixture {
protected:
    void SetUp() override {
        BattleInputFixture::SetUp();
        source->SetMouseAsTouch(true);
    }

    float CameraZ() const { return camera->transform().position().z; }

    /// The ground point under a screen point (the plane y = 0).
    Vector3 GroundUnder(Vector2 screen) const {
        // The ray reaches the plane at distance enter, so this helper expects a screen point that
        // looks down on the ground. The answer depends on where the camera is at the time of the
        // call.
        const Engine::Ray ray = camera->ScreenPointToRay(screen);
        float enter = 0.0f;
        Engine::Plane(Vector3::up(), Vector3::zero()).Raycast(ray, enter);
        return ray.GetPoint(enter);
    }
};

TEST_F(CameraMoverTest, TheGroundUnderTheFingerFollowsTheFingerAlongTheField) {
    const Vector2 from{640, 360};
    const Vector2 to{700, 520};
    // Taken before the drag, while the camera is still in its first place. After the drag the same
    // ground z must lie under the new finger position; x is left out because the finger also moves
    // 60 pixels sideways.
    const Vector3 grabbed = GroundUnder(from);
    source->Drag(from, to, 8);
    Run();
    EXPECT_LT(CameraZ(), 0.0f) << "a finger moving up the screen pulls the field towards the far end";
    EXPECT_NEAR(GroundUnder(to).z, grabbed.z, 1e-3f);
    EXPECT_FLOAT_EQ(camera->transform().position().x, 0.0f) << "the camera moves along z only";
    EXPECT_FLOAT_EQ(camera->transform().position().y, 30.0f);
}

TEST_F(CameraMoverTest, DraggingPastALimitStopsThereAndMovingBackIsAllowed) {
    struct Case {
        float screenDy;  // finger travel up the screen
        float limit;
    };
    const Case cases[] = {{600.0f, -10.0f}, {-600.0f, 10.0f}};
    // For a travel of 600 the finger goes from y = 60 to 660 and the camera stops at -10.
    // Repeating it must not move the camera further. The last drag runs the other way over half
    // the distance, 510 to 210, and must leave the limit at once.
    for (const Case& c : cases) {
        camera->transform().SetPosition({0, 30, 0});
        source->Drag({200, 360 - c.screenDy / 2}, {200, 360 + c.screenDy / 2}, 12);
        Run();
        EXPECT_FLOAT_EQ(CameraZ(), c.limit) << "limit " << c.limit;

        source->Drag({200, 360 - c.screenDy / 2}, {200, 360 + c.screenDy / 2}, 4);
        Run();
        EXPECT_FLOAT_EQ(CameraZ(), c.limit) << "no further past " << c.limit;

        source->Drag({200, 360 + c.screenDy / 4}, {200, 360 - c.screenDy / 4}, 4);
        Run();
        EXPECT_GT(std::abs(CameraZ() - c.limit), 1.0f) << "back from " << c.limit;
        EXPECT_LT(std::abs(CameraZ()), 10.0f);
    }
}

TEST_F(CameraMoverTest, ALockedMoverStaysUntilUnlocked) {
    mover->Lock();
    source->Drag({640, 300}, {640, 400}, 4);
    Run();
    EXPECT_FLOAT_EQ(CameraZ(), 0.0f);

    mover->Unlock();
    source->Drag({640, 300}, {640, 400}, 4);
    Run();
    EXPECT_LT(CameraZ(), 0.0f);
}

// InertZ() holds the step of the latest frame, not a running total. One frame without finger
// movement sets it back to exactly 0, even though the finger is still down.
TEST_F(CameraMoverTest, AFingerThatRestsLeavesNoStep) {
    source->MouseDown(0, {640, 300});
    source->MoveMouse({640, 340});
    Run(0);
    EXPECT_NE(mover->InertZ(), 0.0f);
    Step(1);  // the finger stays where it is
    EXPECT_EQ(mover->InertZ(), 0.0f);
    source->MouseUp(0);
    Run();
}

TEST_F(CameraMoverTest, WithTheUserControllerTheInterfaceDecidesNotTheLock) {
    mover->userController = user;
    mover->Lock();
    source->Drag({640, 300}, {640, 400}, 4);
    Run();
    EXPECT_LT(CameraZ(), 0.0f) << "off the interface the mover moves even when locked";

    const float z = CameraZ();
    // The finger travels 30 pixels upwards, a direction that would shift z anywhere off the
    // interface, so an unchanged z shows that the bar blocked it.
    source->Drag({300, 40}, {300, 70}, 3);  // along the build bar
    Run();
    EXPECT_FLOAT_EQ(CameraZ(), z);
    EXPECT_FALSE(mover->CanMove());
}

TEST_F(CameraMoverTest, TheMoverIsInTheBattleRegistry) { EXPECT_EQ(Registry().GetManager<CameraMover>(), mover); }

}  // namespace
}  // namespace Torvane
