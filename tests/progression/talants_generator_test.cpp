/*
 * Tests the weighted draw of talents and what follows from it. A draw picks a unit kind, raises
 * its level, halves its weight, stores both lists, attaches the talents to the kind's units and
 * publishes an event, which the fixture collects in drawn. The tests steer the draw by writing
 * levels and weights straight into the progress record. Once each kind has its full levels, a draw
 * yields nothing.
 */
#include "progression/talants_generator.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/ability_generated_event.h"
#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "progression/talent_fixture.h"

namespace Torvane {
namespace {

using Core::EventsBus::EventBusController;

class TalantsGeneratorTest : public Testing::TalentFixture {
protected:
    void SetUp() override {
        TalentFixture::SetUp();
        MakeLaunchObjects();
        EventBusController::I().Bus().Subscribe<AbilityGeneratedEvent>(
            Engine::Delegate<void(const AbilityGeneratedEvent&)>(this, [this](const AbilityGeneratedEvent& e) {
                // Events are kept by value so that they can be examined after the publish has
                // returned.
                drawn.push_back(e);
            }));
    }
    // Returned by reference: assigning to the result changes the live record the generator works
    // on.
    std::vector<int>& Weights() { return progress->Data().Weights; }
    std::vector<int>& Levels() { return progress->Data().TalantLevels; }
    std::vector<AbilityGeneratedEvent> drawn;
};

TEST_F(TalantsGeneratorTest, ADrawnKindLosesWeightAndGainsALevel) {
    EXPECT_EQ(generator->MaxLevels(), 6 * kLevels);
    ASSERT_TRUE(generator->GenerateTalant(3));
    // Half of the starting weight of 256, which makes the same kind less likely next time.
    EXPECT_EQ(Weights()[3], 128);
    EXPECT_EQ(Levels()[3], 1);
}

TEST_F(TalantsGeneratorTest, WithEveryWeightZeroTheDrawIsKindZero) {
    Weights().assign(6, 0);
    const auto kind = generator->StartGenerating();
    ASSERT_TRUE(kind.has_value());
    EXPECT_EQ(*kind, Config::UnitKind::Skeleton);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].unitKind, Config::UnitKind::Skeleton);
    // Index 0 holds the placeholder, so the first level is entry 1.
    EXPECT_EQ(drawn[0].ability, &passives[0].abilities[1]);
}

TEST_F(TalantsGeneratorTest, ADrawStoresTheListsAndAttachesTheTalentsToTheKindsUnits) {
    // The seed makes the run repeatable, but the checks hold for whichever kinds come up, since
    // they read the expected counts from Levels().
    Engine::Random::InitState(5);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(generator->StartGenerating().has_value());
    EXPECT_EQ(generator->CurrLevels(), 4);
    for (int k = 0; k < 6; ++k) {
        ASSERT_EQ(units[k].Abilities().size(), static_cast<std::size_t>(Levels()[k])) << k;
        for (int level = 1; level <= Levels()[k]; ++level)
            EXPECT_FLOAT_EQ(units[k].Abilities()[level - 1].modifiers.front().value, level + 0.1f * k);
    }
    const PlayerData stored =
        Engine::JsonUtility::FromJson<PlayerData>(Testing::ReadFile(dataDir / "PlayerProgress.json"));
    EXPECT_EQ(stored.TalantLevels, Levels());
    EXPECT_EQ(stored.Weights, Weights());
}

TEST_F(TalantsGeneratorTest, SpentKindsAreDrawnAgainUntilEveryLevelIsOwned) {
    // Kind 5 alone has a level left. Draws that hit a spent kind are repeated without cost: the
    // other weights stay at 256 and only kind 5 drops to 128.
    Levels() = {kLevels, kLevels, kLevels, kLevels, kLevels, kLevels - 1};
    Engine::Random::InitState(1);
    const auto kind = generator->StartGenerating();
    ASSERT_TRUE(kind.has_value());
    EXPECT_EQ(*kind, Config::UnitKind::Angel);
    EXPECT_EQ(Weights(), (std::vector<int>{256, 256, 256, 256, 256, 128}));

    Engine::LogCapture log;
    EXPECT_FALSE(generator->StartGenerating().has_value());
    EXPECT_TRUE(log.Has("There is no more levels to upgrade"));
    EXPECT_EQ(drawn.size(), 1u);
}

TEST_F(TalantsGeneratorTest, WhenNoKindWithLevelsLeftCanBeDrawnTheFirstOfThemIsTaken) {
    Levels() = {kLevels, 0, 0, 0, 0, 0};
    // The whole weight lies on spent kind 0, so repeating the draw could never succeed; the
    // generator falls back to kind 1, the first with levels left.
    Weights() = {256, 0, 0, 0, 0, 0};
    const auto kind = generator->StartGenerating();
    ASSERT_TRUE(kind.has_value());
    EXPECT_EQ(*kind, Config::UnitKind::Ghost);
}

TEST_F(TalantsGeneratorTest, AStartRebuildsTheAttachedTalentsFromTheRecord) {
    units[2].Abilities().emplace_back();  // left over from an earlier run
    Levels() = {0, 0, 2, 0, 0, 0};
    generator->UpdateTalants();
    // The leftover entry must be gone, or there would be three. The second talent of kind 2 is
    // worth 2 + 0.2.
    ASSERT_EQ(units[2].Abilities().size(), 2u);
    EXPECT_FLOAT_EQ(units[2].Abilities()[1].modifiers.front().value, 2.2f);
    generator->ResetConfigs();
    EXPECT_TRUE(units[2].Abilities().empty());
}

}  // namespace
}  // namespace Torvane
