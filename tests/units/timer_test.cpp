/*
 * Drives the spawn countdown widget with a real UnitSpawnController as its clock. SetUp gives the
 * clock a four second period, MakeTimer builds the widget, and Step advances both. The tests then
 * read the results from the image and marker that MakeTimer left in the fixture's fields.
 */
#include "units/timer.h"

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_set_ready_event.h"
#include "core/timer_config.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "units/arena_fixture.h"
#include "units/unit_spawn_controller.h"

using namespace Torvane;

namespace {

class TimerTest : public Testing::ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        // With 4 seconds, a step of one second is worth exactly a quarter of the fill.
        timerConfig.spawnTime = 4.0f;
        clock = &Engine::World::CreateGameObject("SpawnClock").AddComponent<Core::UnitSpawnController>();
        clock->timerConfig = &timerConfig;
    }

    // Each call overwrites image, and marker as well when one is asked for, so the fields describe
    // the latest timer only. Without a marker, timer.marker keeps its default.
    Core::Timer& MakeTimer(int layer, bool withMarker) {
        Engine::GameObject& object = Engine::World::CreateGameObject("Timer");
        object.SetLayer(layer);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.sizeDelta = {200, 20};
        image = &object.AddComponent<Engine::Image>();
        auto& timer = object.AddComponent<Core::Timer>();
        timer.image = image;
        if (withMarker) {
            Engine::GameObject& markerObject = Engine::World::CreateGameObject("Marker");
            marker = &markerObject.AddComponent<Engine::RectTransform>();
            // The y of 3 is deliberately not 0, so the later check for 0 proves that the timer
            // writes y too.
            marker->anchoredPosition = {-10, 3};
            timer.marker = marker;
        }
        return timer;
    }

    TimerConfig timerConfig;
    Core::UnitSpawnController* clock = nullptr;
    Engine::Image* image = nullptr;
    Engine::RectTransform* marker = nullptr;
};

}  // namespace

TEST_F(TimerTest, FillsAsTheClockRunsDownAndTheMarkerRidesAlong) {
    Core::Timer& timer = MakeTimer(5, true);
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::GameSetReadyEvent(nullptr, nullptr));
    Step(1, 1.0f);  // the widget starts, the clock runs 1 s of its 4
    EXPECT_TRUE(timer.enabled());
    // One second of four has passed: 1 / 4 = 0.25. Three quarters are left, which puts the marker
    // 142.5 to the left of its start, at -152.5.
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    // distance = |200 + (-10)| = 190; x = -10 - 0.75 x 190
    EXPECT_FLOAT_EQ(marker->anchoredPosition.x, -10.0f - 0.75f * 190.0f);
    EXPECT_FLOAT_EQ(marker->anchoredPosition.y, 0.0f);
    // Two more seconds make three of four, hence 0.75.
    Step(2, 1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);
}

TEST_F(TimerTest, TheOpponentsCountdownIsHidden) {
    // The layer is what differs from the visible timer above, 12 instead of 5; the missing marker
    // shows that hiding does not depend on one.
    Core::Timer& timer = MakeTimer(12, false);
    Step();
    EXPECT_FALSE(timer.enabled());
    EXPECT_FALSE(image->enabled());
}
