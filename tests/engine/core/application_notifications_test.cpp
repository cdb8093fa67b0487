/*
 * Checks that application focus, pause and quit notices arrive both at behaviours in the world and
 * at registered listeners, and that the back key requests a quit when that is switched on.
 * Application state is static, so the fixture resets it around each test on top of the engine's
 * own setup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/behaviour.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input_source.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;

namespace {
struct Listener : Behaviour {
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

class ApplicationNotifications : public Torvane::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Application::Reset();
    }
    // Clears a quit request left by the test, in the reverse order of SetUp, so the next test does
    // not start with one.
    void TearDown() override {
        Application::Reset();
        EngineFixture::TearDown();
    }
};
}  // namespace

TEST_F(ApplicationNotifications, ReachBehavioursThenListeners) {
    Listener& listener = World::CreateGameObject("l").AddComponent<Listener>();
    std::vector<std::string> order;
    Application::AddNotificationListener([&](ApplicationNotification, bool) { order.push_back("listener"); });
    Application::NotifyFocus(false);
    Application::NotifyPause(true);
    Application::NotifyQuit();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"blur", "pause", "quit"}));
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(ApplicationNotifications, BackKeyQuitsOnlyWhenAllowed) {
    auto source = std::make_shared<ScriptedInputSource>();
    Input::SetSource(source);
    source->KeyPress(KeyCode::Escape);
    Step(3);
    EXPECT_FALSE(Application::IsQuitRequested());

    // The same press was ignored above, which shows that leaving on Escape is off unless asked
    // for.
    Input::SetBackButtonLeavesApp(true);
    source->KeyPress(KeyCode::Escape);
    Step(3);
    EXPECT_TRUE(Application::IsQuitRequested());
}
