/*
 * Checks the path from the application state controller to its manager registries and the typed
 * lookup on top of them. There are two registries, a global one held by the controller and one
 * held by the current state, and each may be absent. The lookup accepts a null registry, so
 * callers can pass the result of StateRegistry or GlobalRegistry straight on.
 */
#include "core/manager_lookup.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

namespace Torvane::Core {
namespace {

struct Gold {
    virtual ~Gold() = default;
};

class LookupState : public State::AppState {
public:
    const char* Name() const override { return "LookupState"; }
};

class ManagerLookup : public Testing::GameFixture {
protected:
    // Left to each test rather than done in SetUp, because the first test needs a time when no
    // controller exists.
    State::AppStateController& MakeController() {
        return Engine::World::CreateGameObject("AppStateController").AddComponent<State::AppStateController>();
    }
};

TEST_F(ManagerLookup, RegistriesNeedAControllerAndTheStateRegistryACurrentState) {
    EXPECT_EQ(StateRegistry(), nullptr);
    EXPECT_EQ(GlobalRegistry(), nullptr);
    State::AppStateController& controller = MakeController();
    // A controller alone is enough for the global registry, but the state registry also needs a
    // state to have been entered.
    EXPECT_EQ(StateRegistry(), nullptr);
    EXPECT_EQ(GlobalRegistry(), &controller.GlobalManagerHolder());
    controller.ChangeState(std::make_unique<LookupState>());
    EXPECT_EQ(StateRegistry(), &controller.CurrentState()->GetManagerHolder());
}

TEST_F(ManagerLookup, FindsTheRegisteredManagerInTheRegistryAskedOnly) {
    State::AppStateController& controller = MakeController();
    controller.ChangeState(std::make_unique<LookupState>());
    Gold gold;
    controller.GlobalManagerHolder().AddManager(&gold);
    EXPECT_EQ(FindManager<Gold>(GlobalRegistry()), &gold);
    // The lookup does not fall back from one registry to the other.
    EXPECT_EQ(FindManager<Gold>(StateRegistry()), nullptr);
    EXPECT_EQ(FindManager<Gold>(nullptr), nullptr);
}

TEST_F(ManagerLookup, TheCheckedFormLogsItsMessageOnlyWhenTheManagerIsMissing) {
    State::AppStateController& controller = MakeController();
    controller.ChangeState(std::make_unique<LookupState>());
    Gold gold;
    controller.CurrentState()->GetManagerHolder().AddManager(&gold);
    // Starts after the setup, so only messages from the lookups below are compared.
    Engine::LogCapture log;

    EXPECT_EQ(FindManager<Gold>(StateRegistry(), "Asker '{}': no Gold in the battle's registry", "north"), &gold);
    EXPECT_TRUE(log.Errors().empty());

    EXPECT_EQ(FindManager<Gold>(GlobalRegistry(), "Asker '{}': no Gold in the global registry", "north"), nullptr);
    // A null registry counts as a missing manager and is logged in the same way.
    EXPECT_EQ(FindManager<Gold>(nullptr, "Asker: no Gold at all"), nullptr);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Asker 'north': no Gold in the global registry",
                                                       "Asker: no Gold at all"}));
}

}  // namespace
}  // namespace Torvane::Core
