/*
 * Tests the countdown cards in two layers: the text of a remaining time by itself, then a pool of
 * four slots driven by presses, frame steps and bus events. MakePool fills the progress record
 * before the pool goes live, so the pool starts from that record. The tests then compare the
 * slots' own times with the record. A positive value is seconds left, 0 a free slot and -1 a card
 * ready to open.
 */
#include "progression/talant_card.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/ability_generated_event.h"
#include "data/events/game_end_event.h"
#include "engine/core/game_object.h"
#include "engine/core/local_time.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "progression/talant_pool_manager.h"
#include "progression/talent_fixture.h"

namespace Torvane {
namespace {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::GameEndEvent;

// An hour is split off only above 3600 seconds, so 3600 reads "60m 0s" while 3601 reads "1h " and
// drops its last second. Days come off first: 86400 leaves 0 and reads "1D 0s".
TEST(TalantCardTime, ReadsDaysHoursOrMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (const Case c : {Case{86400 + 3600 + 1, "1D 1h "}, Case{3600, "60m 0s"}, Case{125, "2m 5s"},
                         Case{59, "59s"}, Case{86400, "1D 0s"}, Case{3601, "1h "}, Case{0, "0s"}})
        EXPECT_EQ(TalantCard::IntToRealTimeString(c.seconds), c.text) << c.seconds;
}

class TalantPoolTest : public Testing::TalentFixture {
protected:
    // The pool with its four slots, created with `cards` in the record.
    void MakePool(std::array<int, 4> cards, int opening = -1, std::int64_t ticksAgo = 0) {
        MakeLaunchObjects();
        progress->Data().CardsTimeToOpen = cards;
        progress->Data().OpeningIndex = opening;
        // 1'205'000'000 ticks are 120.5 seconds, so one second is 10'000'000 ticks.
        progress->Data().Ticks = LocalTicksNow() - ticksAgo;
        Engine::GameObject& object = Engine::World::CreateGameObject("Pool");
        // Kept inactive until the slots and their pointers are in place, so that the pool goes
        // live with a complete set of four.
        object.SetActive(false);
        pool = &object.AddComponent<TalantPoolManager>();
        pool->standartTime = 100;
        for (int i = 0; i < 4; ++i) {
            Engine::GameObject& slot = Engine::World::CreateGameObject("Slot" + std::to_string(i));
            slot.transform().SetParent(&object.transform(), false);
            Engine::GameObject& view = Engine::World::CreateGameObject("Card");
            view.transform().SetParent(&slot.transform(), false);
            TalantCard& card = slot.AddComponent<TalantCard>();
            card.poolManager = pool;
            card.cardView = &view;
            card.timeText = &Label(view, "Time");
            card.attentionText = &Label(view, "Attention");
            pool->talantCards.emplace_back(&card);
            this->cards[i] = &card;
        }
        object.SetActive(true);
        Step();
    }
    static Engine::Text& Label(Engine::GameObject& parent, const char* name) {
        Engine::GameObject& object = Engine::World::CreateGameObject(name);
        object.transform().SetParent(&parent.transform(), false);
        return object.AddComponent<Engine::Text>();
    }
    std::array<int, 4> Times() const {
        return {cards[0]->TimeUntilOpened(), cards[1]->TimeUntilOpened(), cards[2]->TimeUntilOpened(),
                cards[3]->TimeUntilOpened()};
    }
    // Sixty steps make a second, and adding 0.5 rounds to the nearest step: 3.3 gives 198. The
    // tests ask for a fraction more than whole seconds so that the last whole second has surely
    // passed.
    static void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    TalantPoolManager* pool = nullptr;
    std::array<TalantCard*, 4> cards{};
};

TEST_F(TalantPoolTest, OnlyTheCountingSlotGainsTheTimeTheGameWasAway) {
    MakePool({200, 300, 500, -1}, 2, 1'205'000'000);  // 120.5 s ago
    // Slot 2 is the opening one and loses the 120 whole seconds of 120.5, leaving 380. The waiting
    // slots keep their times.
    EXPECT_EQ(Times(), (std::array<int, 4>{200, 300, 380, -1}));
    EXPECT_EQ(pool->WorkingIndex(), 2);
    EXPECT_TRUE(cards[3]->IsReady());
    Seconds(3.3f);
    EXPECT_EQ(Times(), (std::array<int, 4>{200, 300, 377, -1}));
    // The record follows the countdown while the pool is still open; 377 seconds are 6 * 60 + 17.
    EXPECT_EQ(progress->Data().CardsTimeToOpen[2], 377);
    EXPECT_EQ(cards[2]->timeText->PlainText(), "6m 17s");
}

TEST_F(TalantPoolTest, AFreeSlotBetweenCardsHidesNothingAfterIt) {
    MakePool({0, 300, 0, -1});
    EXPECT_FALSE(cards[0]->Shown());
    EXPECT_TRUE(cards[1]->Shown());
    EXPECT_TRUE(cards[3]->Shown());
    EXPECT_EQ(Times(), (std::array<int, 4>{0, 300, 0, -1}));
}

TEST_F(TalantPoolTest, OneCardCountsAtATimeAndAReadyCardOpensIntoATalent) {
    MakePool({3, 5, 0, 0});
    int popups = 0;
    EventBusController::I().Bus().Subscribe<AbilityGeneratedEvent>(
        Engine::Delegate<void(const AbilityGeneratedEvent&)>(&popups, [&](const AbilityGeneratedEvent&) { ++popups; }));
    cards[0]->OnPressed();
    cards[1]->OnPressed();  // another slot counts: nothing
    EXPECT_EQ(pool->WorkingIndex(), 0);
    EXPECT_EQ(progress->Data().OpeningIndex, 0);
    // The 3 seconds of slot 0 run out; slot 1 keeps its 5 because its press was ignored.
    Seconds(3.3f);
    EXPECT_TRUE(cards[0]->IsReady());
    EXPECT_EQ(cards[1]->TimeUntilOpened(), 5);
    EXPECT_FALSE(cards[0]->timeText->gameObject().activeSelf());
    EXPECT_TRUE(cards[0]->attentionText->gameObject().activeSelf());
    cards[1]->OnPressed();  // the ready card still holds the working slot
    EXPECT_EQ(pool->WorkingIndex(), 0);

    // Opening draws a talent, sets the slot to 0 and frees the working index, after which slot 1
    // can start.
    cards[0]->OnPressed();
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(generator->CurrLevels(), 1);
    EXPECT_FALSE(cards[0]->Shown());
    EXPECT_EQ(pool->WorkingIndex(), -1);
    EXPECT_EQ(progress->Data().CardsTimeToOpen, (std::array<int, 4>{0, 5, 0, 0}));
    cards[1]->OnPressed();
    EXPECT_EQ(pool->WorkingIndex(), 1);
}

TEST_F(TalantPoolTest, OpeningAReadyCardWithEveryLevelOwnedRemovesItWithoutAPopup) {
    MakePool({-1, 0, 0, 0});
    // Six kinds at kLevels leave the generator nothing to draw, yet the card is still used up.
    progress->Data().TalantLevels.assign(6, kLevels);
    int popups = 0;
    EventBusController::I().Bus().Subscribe<AbilityGeneratedEvent>(
        Engine::Delegate<void(const AbilityGeneratedEvent&)>(&popups, [&](const AbilityGeneratedEvent&) { ++popups; }));
    cards[0]->OnPressed();
    EXPECT_EQ(popups, 0);
    EXPECT_FALSE(cards[0]->Shown());
    EXPECT_EQ(progress->Data().CardsTimeToOpen[0], 0);
}

TEST_F(TalantPoolTest, TheCountingCardIsEnlarged) {
    MakePool({30, 40, 0, 0});
    const float normal = cards[1]->cardView->transform().localScale().x;
    cards[1]->OnPressed();
    EXPECT_FLOAT_EQ(cards[1]->cardView->transform().localScale().x, normal * TalantCard::kWorkingScale);
    EXPECT_FLOAT_EQ(cards[0]->cardView->transform().localScale().x, normal);
}

TEST_F(TalantPoolTest, WhileThePoolIsOnScreenItDealsTheCardsOfMatchEnds) {
    MakePool({0, 0, 7, 0});
    // The free slots 0, 1 and 3 each receive standartTime, 100 seconds, whichever value the first
    // argument has; slot 2 keeps its 7.
    for (int i = 0; i < 3; ++i)
        EventBusController::I().Bus().Publish(GameEndEvent(i % 2 == 0, Race::Kingdom));
    EXPECT_EQ(Times(), (std::array<int, 4>{100, 100, 7, 100}));
    EXPECT_EQ(progress->Data().CardsTimeToOpen, (std::array<int, 4>{100, 100, 7, 100}));
    EventBusController::I().Bus().Publish(GameEndEvent(true, Race::Kingdom));
    EXPECT_EQ(Times(), (std::array<int, 4>{100, 100, 7, 100}));
}

TEST_F(TalantPoolTest, LeavingTheScreenStoresTheCountdownAndItsTimeStamp) {
    MakePool({50, 0, 0, 0});
    cards[0]->OnPressed();
    Seconds(10.3f);
    // Ten whole seconds of 50 have passed, so 40 is stored. The stamp can be compared exactly
    // because the fixture overrides the local time.
    Engine::World::DestroyImmediate(&pool->gameObject());
    EXPECT_EQ(progress->Data().CardsTimeToOpen[0], 40);
    EXPECT_EQ(progress->Data().OpeningIndex, 0);
    EXPECT_EQ(progress->Data().Ticks, LocalTicksNow());
}

}  // namespace
}  // namespace Torvane
