/*
 * Checks how a camera maps between world points, screen pixels and rays, which camera counts as
 * the main one, and that bad settings are refused. Most mapping tests go one way and back, or
 * compare two routes to the same pixel, while one test pins exact pixels worked out by hand. A
 * screen point holds pixels in x and y and the depth in front of the camera in z. Tests that do
 * not set a resolution rely on a screen of 1280 by 720.
 */
#include <cmath>
#include <stdexcept>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/core/tags.h"
#include "engine/core/world.h"
#include "engine/math/plane.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

class CameraTest : public EngineFixture {
protected:
    // A battle-like camera: up and behind, looking down at the field.
    static Camera& MakeCamera(const char* name = "camera", bool main = true) {
        GameObject& go = World::CreateGameObject(name);
        if (main) go.tag = std::string(Tags::MainCamera);
        go.transform().SetPosition({3, 12, -8});
        // Tilted and turned as well as moved, so a swapped axis or a rotation applied the wrong
        // way cannot go unnoticed.
        go.transform().SetEulerAngles({50, 20, 0});
        return go.AddComponent<Camera>();
    }
};

// Compares each component on its own, so one tolerance serves both pixels and depth.
void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    Camera& cam = MakeCamera();
    const std::vector<Vector3> screenPoints = {
        {640, 360, 10}, {0, 0, 1}, {1280, 720, 50}, {100, 600, 0.5f}, {1500, -200, 30},  // off screen too
    };
    for (Vector3 s : screenPoints) {
        Vector3 world = cam.ScreenToWorldPoint(s);
        // The tolerance grows with depth but has a floor: 0.1 at depth 50, and still 0.002 at
        // depth 0.5.
        ExpectNear(cam.WorldToScreenPoint(world), s, 2e-3f * std::max(1.0f, s.z), "screen -> world -> screen");
    }
}

TEST_F(CameraTest, EveryPointOnAScreenRayProjectsToThatPixel) {
    Camera& cam = MakeCamera();
    for (Vector2 pixel : {Vector2(640, 360), Vector2(10, 700), Vector2(1200, 50)}) {
        Ray ray = cam.ScreenPointToRay(pixel);
        // Starts on the near plane.
        EXPECT_NEAR(cam.WorldToScreenPoint(ray.origin()).z, cam.nearClipPlane(), 1e-4f);
        // Distance 0 is the ray's origin. Depth is left out of the comparison because it changes
        // along the ray while the pixel must not.
        for (float d : {0.0f, 1.0f, 25.0f, 400.0f}) {
            Vector3 s = cam.WorldToScreenPoint(ray.GetPoint(d));
            EXPECT_NEAR(s.x, pixel.x, 0.05f) << d;
            EXPECT_NEAR(s.y, pixel.y, 0.05f) << d;
        }
    }
    // (640, 360) is the middle of the screen, where the ray has to run straight along the camera's
    // forward axis.
    ExpectNear(cam.ScreenPointToRay(Vector2(640, 360)).direction(), cam.transform().forward(), 1e-5f, "centre ray");
}

TEST_F(CameraTest, ProjectionFollowsScreenAndFieldOfView) {
    GameObject& go = World::CreateGameObject("cam");
    Camera& cam = go.AddComponent<Camera>();  // at the origin looking along +z
    // Changed after the camera was made, so the projection has to follow the current resolution.
    // The aspect ratio becomes 2.
    Screen::SetResolution(800, 400);
    // At depth 10 the top edge is 10 * tan(30 deg) up; the right edge twice that across.
    const float h = 10 * std::tan(30.0f * 3.14159265f / 180.0f);
    // The default field of view is 60 degrees, 30 to each side of the axis. That makes h about
    // 5.77, which lands on y = 400, the top row, as y counts upwards.
    ExpectNear(cam.WorldToScreenPoint({0, h, 10}), {400, 400, 10}, 1e-3f, "top edge");
    ExpectNear(cam.WorldToScreenPoint({2 * h, 0, 10}), {800, 200, 10}, 1e-3f, "right edge");
    // A point behind the camera keeps its negative depth, which is how callers can tell it from
    // one in front.
    ExpectNear(cam.WorldToScreenPoint({0, 0, -5}), {400, 200, -5}, 1e-3f, "behind");
    // Depth is 0 here, so a plain perspective division would give infinity or NaN; the test asks
    // only for finite pixels.
    Vector3 inPlane = cam.WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y));
    cam.SetFieldOfView(90);
    // Half of 90 degrees has a tangent of 1, so at depth 10 the top edge is exactly 10 up.
    ExpectNear(cam.WorldToScreenPoint({0, 10, 10}), {400, 400, 10}, 1e-3f, "90 degrees");
}

TEST_F(CameraTest, MatricesAgreeWithWorldToScreenPoint) {
    Camera& cam = MakeCamera();
    // Vectors are columns, so the view matrix on the right is applied first.
    glm::mat4 viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(5, 1, 10), Vector3(-4, 0, 3)}) {
        glm::vec4 clip = viewProjection * glm::vec4(p.glm(), 1.0f);
        Vector3 s = cam.WorldToScreenPoint(p);
        // Maps the range -1 to 1 onto the width in pixels: 0 becomes 640 and 1 becomes 1280.
        EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 1280, s.x, 0.05f);
        EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 720, s.y, 0.05f);
        EXPECT_NEAR(clip.w, s.z, 1e-3f);  // the camera-space depth
    }
}

TEST_F(CameraTest, TapRayFindsTheColliderUnderThePixel) {
    Camera& cam = MakeCamera();
    GameObject& building = World::CreateGameObject("building");
    building.tag = "Building";
    building.transform().SetPosition({6, 1, 6});
    building.AddComponent<BoxCollider>().SetSize({2, 2, 2});
    Vector3 pixel = cam.WorldToScreenPoint({6, 1, 6});
    RaycastHit hit;
    // The box centre is about 18 units from the camera, well within the limit of 100.
    ASSERT_TRUE(Physics::Raycast(cam.ScreenPointToRay(pixel), hit, 100));
    EXPECT_TRUE(hit.collider->CompareTag("Building"));

    // Dragging over the ground plane: the point under the finger maps back to the finger.
    Plane ground(Vector3::up(), Vector3::zero());
    float enter = 0;
    Ray ray = cam.ScreenPointToRay(Vector2(300, 200));
    // Fills in the distance along the ray, which GetPoint turns back into the point on the ground.
    ASSERT_TRUE(ground.Raycast(ray, enter));
    Vector3 s = cam.WorldToScreenPoint(ray.GetPoint(enter));
    EXPECT_NEAR(s.x, 300, 0.05f);
    EXPECT_NEAR(s.y, 200, 0.05f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& side = MakeCamera("side", false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    // Enabling puts a camera at the end of the order rather than back in its old place.
    first.SetEnabled(true);  // back, but now after the second
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
    World::DestroyImmediate(&first.gameObject());
    // The second camera is still inactive and "side" has no tag, so none qualifies.
    EXPECT_EQ(Camera::main(), nullptr);
    // The tag does not matter for this list, but the inactive second camera is missing from it.
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{&side});
}

TEST_F(CameraTest, BadSettingsThrowAndKeepTheOldValue) {
    Camera& cam = MakeCamera();
    EXPECT_THROW(cam.SetFieldOfView(0), std::invalid_argument);
    EXPECT_THROW(cam.SetFieldOfView(180), std::invalid_argument);
    // NaN compares false with everything, so a check written as "too small or too large" would let
    // it through.
    EXPECT_THROW(cam.SetFieldOfView(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(cam.SetNearClipPlane(0), std::invalid_argument);
    // Beyond the far plane at 1000; the next line tries the reverse, a far plane in front of the
    // near one at 0.3.
    EXPECT_THROW(cam.SetNearClipPlane(2000), std::invalid_argument);
    EXPECT_THROW(cam.SetFarClipPlane(0.1f), std::invalid_argument);
    // After all the refused calls the defaults are still in place.
    EXPECT_EQ(cam.fieldOfView(), 60);
    EXPECT_FLOAT_EQ(cam.nearClipPlane(), 0.3f);
    EXPECT_EQ(cam.farClipPlane(), 1000);
}

}  // namespace
