/*
 * Feeds a scripted tap to the game and follows the resulting lightning object from its appearance
 * to its removal. The camera, the manager and its template must be in place before the step that
 * handles the tap.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/camera.h"
#include "engine/core/input.h"
#include "engine/core/prefab.h"
#include "engine/input/scripted_input_source.h"
#include "engine/core/tags.h"
#include "engine/core/world.h"
#include "projectiles/lightning_manager.h"
#include "support/game_fixture.h"

using namespace Torvane;
using Engine::Vector3;

using LightningManagerTest = Testing::GameFixture;

TEST_F(LightningManagerTest, ClickDropsALightningAboveTheGroundPointForOneAndAHalfSeconds) {
    auto source = std::make_shared<Engine::ScriptedInputSource>();
    Engine::Input::SetSource(source);
    Engine::GameObject& cameraObject = Engine::World::CreateGameObject("Camera");
    cameraObject.tag = std::string(Engine::Tags::MainCamera);
    cameraObject.transform().SetPosition({0, 10, 0});
    cameraObject.transform().SetEulerAngles({90, 0, 0});  // straight down
    auto& camera = cameraObject.AddComponent<Engine::Camera>();

    Engine::Prefab lightning("Lightning", [](Engine::GameObject&) {});
    auto& manager = Engine::World::CreateGameObject("Manager").AddComponent<LightningManager>();
    // The manager holds a plain pointer to this local prefab, which therefore has to live through
    // the steps below.
    manager.lightningTemplate = &lightning;

    // Projecting the ground origin gives the tap position without assuming a screen size.
    Vector3 centre = camera.WorldToScreenPoint(Vector3(0, 0, 0));
    source->Tap({centre.x, centre.y});
    Step();
    Engine::GameObject* bolt = Engine::World::Find("Lightning");
    ASSERT_NE(bolt, nullptr);
    EXPECT_NEAR(bolt->transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(bolt->transform().position().y, 15.0f, 1e-3f);
    EXPECT_NEAR(bolt->transform().position().z, 0.0f, 1e-3f);
    // The raw pointer would dangle once the object is destroyed, while the Ref can still be asked.
    Engine::Ref<Engine::GameObject> ref(bolt);
    // At 60 frames a second 85 frames are about 1.42 s, and the 10 more below make 1.58 s, so the
    // two checks enclose 1.5 s.
    Step(85);
    EXPECT_TRUE(ref.IsAlive());
    Step(10);
    EXPECT_FALSE(ref.IsAlive());
}
