/*
 * Follows the subscriptions of a UnitOnClickManager on the concrete event bus. They are absent
 * right after AddComponent, present once a frame has run, and gone when its object is destroyed.
 * In between, both events are published, and the object with the circle image has to stay
 * inactive.
 */
#include "units/unit_on_click_manager.h"

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_deselected_event.h"
#include "core/events_bus/events/unit_clicked_event.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"
#include "units/unit_stats.h"

using namespace Torvane;
using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::BuildingDeselectedEvent;
using Core::EventsBus::Events::UnitClickedEvent;

using UnitOnClickManagerTest = Testing::GameFixture;

TEST_F(UnitOnClickManagerTest, ListensFromItsFirstFrameUntilDestroyedAndShowsNothing) {
    Engine::GameObject& object = Engine::World::CreateGameObject("Unit");
    auto& stats = object.AddComponent<UnitStats>();
    auto& manager = object.AddComponent<UnitOnClickManager>();
    Engine::GameObject& circle = Engine::World::CreateGameObject("Circle");
    // Switched off beforehand so that the later check fails if either handler turns the circle on.
    circle.SetActive(false);
    manager.bigCircleImg = &circle.AddComponent<Engine::Image>();
    auto& bus = EventBusController::I().ConcreteBus();
    EXPECT_EQ(bus.SubscriptionCount<UnitClickedEvent>(), 0u);
    Step(1);
    EXPECT_EQ(bus.SubscriptionCount<UnitClickedEvent>(), 1u);
    EXPECT_EQ(bus.SubscriptionCount<BuildingDeselectedEvent>(), 1u);

    UnitClickedEvent clicked(stats);
    bus.Publish(clicked);
    bus.Publish(BuildingDeselectedEvent{});
    EXPECT_FALSE(circle.activeSelf());

    // The counts are read with no frame in between, so the subscriptions must end during the
    // destruction itself.
    Engine::World::DestroyImmediate(&object);
    EXPECT_EQ(bus.SubscriptionCount<UnitClickedEvent>(), 0u);
    EXPECT_EQ(bus.SubscriptionCount<BuildingDeselectedEvent>(), 0u);
}
