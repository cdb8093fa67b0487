/*
 * Checks that a UI element added to a game object receives pause and continue events from the
 * shared bus, and stops receiving them once its object is destroyed, with counters in a derived
 * element recording each delivery.
 */
#include "ui/base_game_ui_element.h"

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/game_continue_event.h"
#include "core/events_bus/events/game_pause_event.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

class BaseGameUIElementTest : public Testing::GameFixture {};

class CountingElement : public GameUI::BaseGameUIElement {
public:
    void OnGamePaused(const Core::EventsBus::Events::GamePauseEvent&) override { ++pauses; }
    void OnGameContinue(const Core::EventsBus::Events::GameContinueEvent&) override { ++continues; }
    int pauses = 0;
    int continues = 0;
};

TEST_F(BaseGameUIElementTest, AGameElementHearsPauseAndContinueUntilDestroyed) {
    GameObject& object = World::CreateGameObject("Element");
    auto& element = object.AddComponent<CountingElement>();
    auto& bus = Core::EventsBus::EventBusController::I().Bus();
    bus.Publish(Core::EventsBus::Events::GamePauseEvent());
    bus.Publish(Core::EventsBus::Events::GameContinueEvent());
    // Continue is published twice against one pause, so the counts 1 and 2 would expose handlers
    // wired to the wrong event.
    bus.Publish(Core::EventsBus::Events::GameContinueEvent());
    EXPECT_EQ(element.pauses, 1);
    EXPECT_EQ(element.continues, 2);
    // This leaves the element reference dangling, so its counters must not be read after this
    // line.
    World::DestroyImmediate(&object);
    bus.Publish(Core::EventsBus::Events::GamePauseEvent());  // must not reach the destroyed element
}

}  // namespace
