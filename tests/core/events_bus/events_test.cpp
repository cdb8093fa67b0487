/*
 * Guards the catalogue of event classes, mostly at compile time: a renamed class, a moved
 * namespace or a lost EventBase base stops the build. One runtime test then sends two events that
 * carry data through the shared bus and compares what the handlers received with what was
 * published.
 */
#include <concepts>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/build_cancel_event.h"
#include "core/events_bus/events/building_deselected_event.h"
#include "core/events_bus/events/building_earn_money_event.h"
#include "core/events_bus/events/exit_to_main_menu_event.h"
#include "core/events_bus/events/game_continue_event.h"
#include "core/events_bus/events/game_pause_event.h"
#include "core/events_bus/events/game_quit_event.h"
#include "core/events_bus/events/last_wave_spawned_event.h"
#include "core/events_bus/events/open_main_menu_event.h"
#include "core/events_bus/events/restart_game_event.h"
#include "core/events_bus/events/spawn_units_event.h"
#include "core/events_bus/events/spell_shape_drawn_event.h"
#include "core/events_bus/events/units_pause_event.h"
#include "core/events_bus/events/user_gold_changed_event.h"

namespace Torvane {
namespace {

using Core::EventsBus::EventBase;
namespace Events = Core::EventsBus::Events;

// The namespaces are part of the catalogue: these names must resolve exactly as written.
static_assert(std::derived_from<Events::BuildCancelEvent, EventBase>);
static_assert(std::derived_from<Events::BuildingDeselectedEvent, EventBase>);
static_assert(std::derived_from<Events::ExitToMainMenuEvent, EventBase>);
static_assert(std::derived_from<Events::GameContinueEvent, EventBase>);
static_assert(std::derived_from<Events::GamePauseEvent, EventBase>);
static_assert(std::derived_from<Events::GameQuitEvent, EventBase>);
static_assert(std::derived_from<Events::LastWaveSpawnedEvent, EventBase>);
static_assert(std::derived_from<Events::OpenMainMenuEvent, EventBase>);
static_assert(std::derived_from<Events::UnitsPauseEvent, EventBase>);
static_assert(std::derived_from<Events::UserGoldChangedEvent, EventBase>);
static_assert(std::derived_from<Events::SpellShapeDrawnEvent, EventBase>);
// These three live outside the Events namespace. The leading :: spells out the full path, so a
// class of the same name elsewhere can't satisfy the check.
static_assert(std::derived_from<::Torvane::BuildingEarnMoneyEvent, EventBase>);
static_assert(std::derived_from<::Torvane::RestartGameEvent, EventBase>);
static_assert(std::derived_from<::Torvane::Core::SpawnUnitsEvent, EventBase>);
// Without an explicit constructor, a bare number could silently turn into a gold event wherever
// one is expected.
static_assert(!std::is_convertible_v<int, Events::UserGoldChangedEvent>, "payload events are made explicitly");

TEST(EventCatalogue, PayloadsTravelWithTheEvent) {
    auto& controller = Core::EventsBus::EventBusController::I();
    // The bus is shared by the whole process, so handlers left by other tests go first.
    controller.Clear();
    // Differs from the published 120 and from a default of 0, so a missed delivery is noticed.
    int gold = -1;
    std::vector<Engine::Vector3> points;
    controller.Bus().Subscribe<Events::UserGoldChangedEvent>(
        [&](const Events::UserGoldChangedEvent& e) { gold = e.CurrentUserGold; });
    controller.Bus().Subscribe<Events::SpellShapeDrawnEvent>(
        [&](const Events::SpellShapeDrawnEvent& e) { points = e.Points; });
    controller.Bus().Publish(Events::UserGoldChangedEvent(120));
    controller.Bus().Publish(Events::SpellShapeDrawnEvent({{1, 0, 2}, {3, 0, 4}}));
    EXPECT_EQ(gold, 120);
    EXPECT_EQ(points, (std::vector<Engine::Vector3>{{1, 0, 2}, {3, 0, 4}}));
    // The handlers hold references to gold and points, so they must be gone from the bus before
    // those locals are.
    controller.Clear();
}

}  // namespace
}  // namespace Torvane
