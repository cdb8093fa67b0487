/*
 * Checks that the update manager passes each frame on to its subscribers and can be found through
 * the current state's manager holder. The state is made current before the relay component is
 * added, so that there is a holder for it to register in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/state/app_state_controller.h"
#include "core/update_manager.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

using namespace Torvane;

namespace {
struct PlainState : Core::State::AppState {
    const char* Name() const override { return "PlainState"; }
};

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnUpdate() { log->push_back(name); }
};
}  // namespace

using UpdateManagerTest = Testing::GameFixture;

TEST_F(UpdateManagerTest, RelaysEachListInSubscriptionOrderAndRegistersInState) {
    auto& controller = Engine::World::CreateGameObject("app").AddComponent<Core::State::AppStateController>();
    controller.ChangeState(std::make_unique<PlainState>());
    auto& relay = Engine::World::CreateGameObject("relay").AddComponent<Core::UpdateManager>();
    EXPECT_EQ(controller.CurrentState()->GetManagerHolder().GetManager<Core::IUpdateManager>(), &relay);

    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    relay.SubscribeUpdate(Core::UpdateHandler(&a, &Listener::OnUpdate));
    relay.SubscribeUpdate(Core::UpdateHandler(&b, &Listener::OnUpdate));
    // Listener a is now in both lists, so one step logs a, b from the update list and then a from
    // the late list.
    relay.SubscribeLateUpdate(Core::UpdateHandler(&a, &Listener::OnUpdate));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));

    log.clear();
    // Handlers are matched by target and method, not by identity. The late subscription of a is
    // untouched, hence b, a below.
    relay.UnsubscribeUpdate(Core::UpdateHandler(&a, &Listener::OnUpdate));  // a fresh handler
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}
