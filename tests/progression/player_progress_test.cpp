/*
 * Runs PlayerProgress against a real PlayerProgress.json in the test's data directory. A test may
 * first write a record to disk, then MakeLaunchObjects starts the component, which loads, repairs
 * and saves it. After that, match ends published on the event bus change the rating and deal
 * cards. Expectations compare the data in memory with the file read afresh, so a change that was
 * never saved is noticed.
 */
#include "progression/player_progress.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_end_event.h"
#include "core/save_manager.h"
#include "core/scene_manager.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/storage/json_utility.h"
#include "engine/core/world.h"
#include "progression/talent_fixture.h"
#include "support/storage_fixture.h"

namespace Torvane {
namespace {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::GameEndEvent;

class PlayerProgressTest : public Testing::TalentFixture {
protected:
    std::filesystem::path File() const { return dataDir / "PlayerProgress.json"; }
    // Parses the file anew on each call, so it shows what was saved and not what the component
    // holds in memory.
    PlayerData Stored() const {
        return Engine::JsonUtility::FromJson<PlayerData>(Testing::ReadFile(File()));
    }
    // Call this before MakeLaunchObjects, because the record is loaded there.
    void Store(const PlayerData& data) const { Testing::WriteFile(File(), Engine::JsonUtility::ToJson(data)); }
    static void EndMatch(bool won) {
        // The second argument follows the result: Immortals for a win and Kingdom for a loss.
        EventBusController::I().Bus().Publish(GameEndEvent(won, won ? Race::Immortals : Race::Kingdom));
    }
};

TEST_F(PlayerProgressTest, FirstStartWritesANewRecordAtOnce) {
    MakeLaunchObjects();
    ASSERT_TRUE(std::filesystem::exists(File()));
    const PlayerData stored = Stored();
    EXPECT_EQ(stored.Rating, 0);
    EXPECT_EQ(stored.Weights, std::vector<int>(6, 256));
    EXPECT_EQ(stored.TalantLevels, std::vector<int>(6, 0));
    EXPECT_EQ(stored.CardsTimeToOpen, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(stored.OpeningIndex, -1);
    EXPECT_EQ(stored.version, Engine::Application::version());
    auto* states = Core::State::AppStateController::I();
    EXPECT_EQ(states->GlobalManagerHolder().GetManager<PlayerProgress>(), progress);
}

TEST_F(PlayerProgressTest, MatchEndMovesTheRatingNeverBelowZeroAndSavesIt) {
    struct Case {
        int before;
        bool won;
        int after;
    };
    MakeLaunchObjects();
    // A win adds 25 and a loss takes 25 with a floor of 0, so 30 becomes 5, while 10 would give
    // -15 and ends at 0.
    for (const Case c : {Case{0, true, 25}, Case{100, true, 125}, Case{10, false, 0}, Case{0, false, 0},
                         Case{30, false, 5}}) {
        progress->Data().Rating = c.before;
        EndMatch(c.won);
        EXPECT_EQ(progress->Data().Rating, c.after) << c.before << (c.won ? " won" : " lost");
        EXPECT_EQ(Stored().Rating, c.after) << c.before << (c.won ? " won" : " lost");
    }
}

TEST_F(PlayerProgressTest, HearsMatchEndsAgainAfterTheBusIsEmptiedBetweenStates) {
    MakeLaunchObjects();
    // Clearing the bus drops the subscription made at launch; the scene load invoked below is what
    // makes the component subscribe again.
    EventBusController::I().Clear();
    auto* scenes = Core::State::AppStateController::I()->GlobalManagerHolder().GetManager<SceneManager>();
    scenes->OnSceneLoaded.Invoke("MainScene");
    EndMatch(true);
    EXPECT_EQ(progress->Data().Rating, 25);
}

TEST_F(PlayerProgressTest, EveryMatchEndDealsACardIntoTheFirstFreeSlotUntilAllFourAreTaken) {
    MakeLaunchObjects();
    progress->newCardSeconds = 600;
    // Slot 1 is taken. The first two match ends fill slots 0 and 2, the third fills slot 3, and
    // the fourth finds no free slot and changes nothing.
    progress->Data().CardsTimeToOpen = {0, 45, 0, 0};
    EndMatch(false);
    EndMatch(true);
    EXPECT_EQ(Stored().CardsTimeToOpen, (std::array<int, 4>{600, 45, 600, 0}));
    EndMatch(true);
    EndMatch(true);
    EXPECT_EQ(Stored().CardsTimeToOpen, (std::array<int, 4>{600, 45, 600, 600}));
}

TEST_F(PlayerProgressTest, ADealBringsTheCountingCardUpToDateFirst) {
    MakeLaunchObjects();
    PlayerData& data = progress->Data();
    data.CardsTimeToOpen = {30, 500, 0, 0};
    // Just the card at OpeningIndex counts down: slot 1 goes from 500 to 500 - 120 = 380, while
    // slot 0 keeps its 30.
    data.OpeningIndex = 1;
    data.Ticks = LocalTicksNow() - 1'205'000'000;  // 120.5 s ago: rounds to 120
    EXPECT_TRUE(progress->DealCard(900));
    EXPECT_EQ(data.CardsTimeToOpen, (std::array<int, 4>{30, 380, 900, 0}));
    // The reference time moves up to now, otherwise the same 120 seconds would be taken off again
    // at the next deal.
    EXPECT_EQ(data.Ticks, LocalTicksNow());

    // 400 seconds exceed the 380 left, so the slot becomes -1. It must not become 0, which marks a
    // free slot, and so the new card goes into slot 3.
    data.Ticks = LocalTicksNow() - 400'0000000LL;  // longer than it had left: ready
    EXPECT_TRUE(progress->DealCard(900));
    EXPECT_EQ(data.CardsTimeToOpen, (std::array<int, 4>{30, -1, 900, 900}));
}

TEST_F(PlayerProgressTest, AnUnreadableRecordIsKeptAsideAndTheMenuStartsFromDefaults) {
    Testing::WriteFile(File(), "{\"Rating\": 40, \"Weights\": [1, 2");
    Engine::LogCapture log;
    MakeLaunchObjects();
    EXPECT_TRUE(log.HasError("PlayerProgress.json"));
    EXPECT_EQ(progress->Data().Rating, 0);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir.path()))
        if (entry.path().filename().string().rfind("PlayerProgress.json.", 0) == 0) {
            ++aside;
            EXPECT_EQ(Testing::ReadFile(entry.path()), "{\"Rating\": 40, \"Weights\": [1, 2");
        }
    EXPECT_EQ(aside, 1);
    // The defaults are written under the original name, so the next start finds a readable record.
    EXPECT_EQ(Stored().Rating, 0);
}

TEST_F(PlayerProgressTest, ARecordOfAnotherVersionKeepsTalentsCardsAndRating) {
    PlayerData old;
    old.version = "0.0.9";
    old.Rating = 75;
    old.Weights = {128, 256, 256, 64, 256, 256};
    old.TalantLevels = {1, 0, 0, 2, 0, 0};
    old.CardsTimeToOpen = {-1, 300, 0, 0};
    old.OpeningIndex = 1;
    Store(old);
    MakeLaunchObjects();
    const PlayerData stored = Stored();
    EXPECT_EQ(stored.version, Engine::Application::version());
    EXPECT_EQ(stored.Rating, 75);
    EXPECT_EQ(stored.Weights, old.Weights);
    EXPECT_EQ(stored.TalantLevels, old.TalantLevels);
    EXPECT_EQ(stored.CardsTimeToOpen, old.CardsTimeToOpen);
    // TalantLevels[3] is 2, which gives unit 3 two abilities after loading.
    EXPECT_EQ(units[3].Abilities().size(), 2u) << "the kept talents are attached";
}

TEST_F(PlayerProgressTest, ShortListsAreCompletedWithDefaults) {
    PlayerData old = PlayerData::New(Engine::Application::version());
    // Missing weights are filled with 256 behind the stored 7 and 8, and the seventh talent level,
    // 4, is cut off because six are kept.
    old.Weights = {7, 8};
    old.TalantLevels = {1, 0, 0, 0, 0, 0, 4};
    // Index 9 lies outside the four card slots, so it is reset to -1, meaning that no card is
    // opening.
    old.OpeningIndex = 9;
    Store(old);
    MakeLaunchObjects();
    EXPECT_EQ(Stored().Weights, (std::vector<int>{7, 8, 256, 256, 256, 256}));
    EXPECT_EQ(Stored().TalantLevels, (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Stored().OpeningIndex, -1);
}

TEST(PlayerDataTicks, SecondsBetweenRoundHalvesToEvenAndNeverGoBack) {
    struct Case {
        std::int64_t ticks;
        int seconds;
    };
    // There are 10,000,000 ticks in a second: 120.5 rounds to the even 120 and 121.5 to the even
    // 122, while one tick less than 121.5 gives 121. A clock set back by 5 seconds gives 0, so a
    // card never gains waiting time.
    for (const Case c : {Case{1'205'000'000, 120}, Case{1'215'000'000, 122}, Case{1'214'999'999, 121},
                         Case{-50'000'000, 0}, Case{0, 0}})
        EXPECT_EQ(SecondsBetweenTicks(1'000'000'000'000, 1'000'000'000'000 + c.ticks), c.seconds) << c.ticks;
}

}  // namespace
}  // namespace Torvane
