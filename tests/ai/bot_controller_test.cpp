/*
 * Runs a BotController through simulated frames and checks how it builds, upgrades and rebuilds.
 * MakeBot wakes a bot with hand-made places and build orders, InitBot gives it a race and a
 * castle, and Turns runs the frames in which it acts. InitBot and the helpers reach the bot
 * through the pointer MakeBot sets, so MakeBot has to come first. Init draws a build order at
 * random, so tests that need a known one overwrite strategyInd after InitBot.
 */
#include "ai/bot_controller.h"

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ai/bot_behaviour.h"
#include "ai/duel_ai_fixture.h"
#include "data/warleader.h"

namespace Torvane {
namespace {

class BotControllerTest : public Testing::DuelAIFixture {
protected:
    // A quarter has an exact binary form, so four frames add up to 1.0 without rounding and a turn
    // never slips into the next frame.
    static constexpr float kFrame = 0.25f;  // four frames make one turn exactly
    static constexpr int kPlaces = 4;

    // Steps as {configuration index of the race, place}.
    using Order = std::vector<std::pair<int, int>>;

    /// A bot with kPlaces places along x and two build orders per race: the Immortals'
    /// first, then the Kingdom's. `tune` sets its fields before it wakes.
    BotController& MakeBot(std::function<void(BotController&)> tune = {}) {
        // Inactive while it is put together: the components wake at SetActive(true) below, when
        // the places, the orders and the fields set by tune are all there.
        Engine::GameObject& object = Engine::World::CreateGameObject("Bot");
        object.SetActive(false);
        std::vector<Engine::Transform*> places;
        for (int i = 0; i < kPlaces; ++i) places.push_back(&Child(object, "Place", PointPosition(i)).transform());
        auto& made = object.AddComponent<BotController>();
        // Configuration i costs 100 + 50 * i, so the first order costs 100, 150, 100 and 200, and
        // the second costs 150 three times while filling places 3, 2 and 1.
        const Order orders[] = {{{0, 0}, {1, 1}, {0, 2}, {2, 3}},
                                {{1, 3}, {1, 2}, {1, 1}},
                                {{0, 0}, {1, 1}},
                                {{2, 0}, {3, 1}, {0, 2}}};
        for (int o = 0; o < 4; ++o) {
            BotStrategy strategy;
            for (const auto& [configIndex, place] : orders[o]) {
                auto& step = Child(object, "Step", {}).AddComponent<BotBuildPoint>();
                step.Point = places[static_cast<std::size_t>(place)];
                // Orders 0 and 1 take the Immortals' configurations, orders 2 and 3 the Kingdom's;
                // the strategy indices in the tests rely on this split.
                step.BuildingConfig = o < 2 ? &immortalsConfigs[configIndex] : &kingdomConfigs[configIndex];
                strategy.buildSteps.emplace_back(&step);
            }
            made.botStrategies.push_back(std::move(strategy));
        }
        auto& behaviour = object.AddComponent<BotBehaviour>();
        behaviour.botController = &made;
        made.botBehaviour = &behaviour;
        // A turn of 1 s matches the four frames of Turns, and a build probability of 1 keeps the
        // bot to its build order unless tune lowers it.
        made.turnTime = 1.0f;
        made.standartProbabilityOfBuild = 1.0f;
        made.warleadersConfig = warleaders;
        if (tune) tune(made);
        object.SetActive(true);
        bot = &made;
        Step(1, kFrame);
        return made;
    }

    // The game set is kept in a fixture member so that it outlives the call to Init. Without a
    // warleader the castle takes its numbers from warleadersConfig.
    void InitBot(Race race = Race::Immortals, std::shared_ptr<Warleaders::Warleader> warleader = nullptr) {
        botSet = std::make_unique<PlayerGameSet>(race, &castleConfig, std::move(warleader));
        bot->Init(*botSet);
    }

    void Turns(int turns) { Step(4 * turns, kFrame); }

    // Compares x and z exactly and leaves height out, so a building raised above its place is
    // still found. Gives null when nothing stands there.
    Building* StandingAt(int place) const {
        for (Building* building : bot->Buildings())
            if (building->transform().position().x == PointPosition(place).x &&
                building->transform().position().z == PointPosition(place).z)
                return building;
        return nullptr;
    }

    // A new building counts as 1, so three new ones give 3 and a single upgrade makes it 4.
    int Levels() const {
        int sum = 0;
        for (Building* building : bot->Buildings()) sum += building->Lvl();
        return sum;
    }

    BotController* bot = nullptr;
};

TEST_F(BotControllerTest, TheCastleStandsWithTheComputersWarleaderOrTheSecondWarleadersFirstLevel) {
    struct Case {
        const char* name;
        std::shared_ptr<Warleaders::Warleader> warleader;
        int hp;
    } cases[] = {
        {"the game set's warleader", std::make_shared<Warleaders::Warleader>(Testing::StatsForLevel(3)),
         Testing::StatsForLevel(3).CastleHP},
        {"no warleader in the set", nullptr, Testing::StatsForLevel(1).CastleHP},
    };
    for (const Case& c : cases) {
        // The fixture's event handler keeps adding to this list, so the previous case's castle
        // would still be in it.
        castleBuilds.clear();
        MakeBot();
        InitBot(Race::Immortals, c.warleader);
        ASSERT_NE(bot->Castle(), nullptr) << c.name;
        EXPECT_EQ(castleBuilds, std::vector<Castle*>{bot->Castle()}) << c.name;
        EXPECT_FLOAT_EQ(bot->Castle()->MaxHp(), static_cast<float>(c.hp)) << c.name;
        EXPECT_FLOAT_EQ(bot->Castle()->HP(), static_cast<float>(c.hp)) << c.name;
        EXPECT_EQ(bot->Castle()->transform().position(), kBotCastlePos) << c.name;
        EXPECT_EQ(bot->Castle()->gameObject().layer(), static_cast<int>(Team::Team2)) << c.name;
        // The castle is reached through the bot, so it has to be destroyed first.
        Engine::World::DestroyImmediate(&bot->Castle()->gameObject());
        Engine::World::DestroyImmediate(&bot->gameObject());
    }
}

// Equality with the full pair checks two things: that both of a race's orders come up within 24
// seeds, and that an order of the other race never does.
TEST_F(BotControllerTest, EachRaceDrawsOneOfItsOwnStrategies) {
    std::set<int> immortals, kingdom;
    for (int seed = 1; seed <= 24; ++seed) {
        // Seeded once for both races, so the Kingdom's draw continues the random sequence the
        // Immortals' bot has already used.
        Engine::Random::InitState(seed);
        for (Race race : {Race::Immortals, Race::Kingdom}) {
            MakeBot();
            InitBot(race);
            (race == Race::Immortals ? immortals : kingdom).insert(bot->strategyInd);
            Engine::World::DestroyImmediate(&bot->Castle()->gameObject());
            Engine::World::DestroyImmediate(&bot->gameObject());
        }
    }
    EXPECT_EQ(immortals, (std::set<int>{0, 1}));
    EXPECT_EQ(kingdom, (std::set<int>{2, 3}));
}

// Ten turns with gold for any step show that it is the missing Init, not a shortage, that holds
// the bot back.
TEST_F(BotControllerTest, NothingHappensBeforeInit) {
    MakeBot();
    gold->SetBotGoldAmount(10000);
    Turns(10);
    EXPECT_TRUE(bot->Buildings().empty());
    EXPECT_EQ(gold->BotGoldAmount(), 10000);
}

TEST_F(BotControllerTest, WalksItsBuildOrderOneStepPerTurnAndPaysForEach) {
    MakeBot();
    InitBot();
    bot->strategyInd = 0;  // places 0 to 3: costs 100, 150, 100, 200
    gold->SetBotGoldAmount(10000);
    const int costs[] = {100, 150, 100, 200};
    int paid = 0;
    // The gold spent grows to 100, 250, 350 and 550, one step per turn. CurrBuildIndex names the
    // next step to build, hence step + 1.
    for (int step = 0; step < 4; ++step) {
        Turns(1);
        paid += costs[step];
        EXPECT_EQ(bot->CurrBuildIndex(), step + 1);
        EXPECT_EQ(gold->BotGoldAmount(), 10000 - paid) << "step " << step;
        Building* building = StandingAt(step);
        ASSERT_NE(building, nullptr) << "step " << step;
        EXPECT_EQ(building->Config()->Cost(), costs[step]);
        EXPECT_EQ(building->Behavior()->Team(), Team::Team2);
        EXPECT_TRUE(bot->Strategy()->buildSteps[static_cast<std::size_t>(step)]->WasTaken());
    }
    EXPECT_EQ(bot->Buildings().size(), 4u);
}

// The first step costs 100. At 99 the bot neither builds nor skips ahead to another step, and at
// exactly 100 it builds and is left with 0.
TEST_F(BotControllerTest, AStepItCannotPayWaitsForTheGold) {
    MakeBot();
    InitBot();
    bot->strategyInd = 0;
    gold->SetBotGoldAmount(99);
    Turns(5);
    EXPECT_TRUE(bot->Buildings().empty());
    EXPECT_EQ(bot->CurrBuildIndex(), 0);
    gold->SetBotGoldAmount(100);
    Turns(1);
    EXPECT_EQ(bot->Buildings().size(), 1u);
    EXPECT_EQ(gold->BotGoldAmount(), 0);
}

// With a build probability of 0 the bot would always upgrade, yet steps 0 to 2 are still built.
// From the fourth turn the probability counts, so the index stays at 3 and one building gains a
// level.
TEST_F(BotControllerTest, TheFirstThreeStepsAreBuiltWhateverItMeansToDo) {
    MakeBot([](BotController& b) { b.standartProbabilityOfBuild = 0.0f; });
    InitBot();
    bot->strategyInd = 0;
    gold->SetBotGoldAmount(10000);
    Turns(3);
    EXPECT_EQ(bot->Buildings().size(), 3u);
    EXPECT_EQ(Levels(), 3);
    Turns(1);  // now it means to upgrade, and can
    EXPECT_EQ(bot->CurrBuildIndex(), 3);
    EXPECT_EQ(bot->Buildings().size(), 3u);
    EXPECT_EQ(Levels(), 4);
}

// Upgrades compare the gold with the price but take nothing. The ceiling of 9 is three buildings
// at level 3, since each configuration has a chain of two upgrades above level 1.
TEST_F(BotControllerTest, AfterItsOrderItUpgradesWhatItCanAffordForFree) {
    MakeBot();
    InitBot();
    bot->strategyInd = 1;  // three steps
    gold->SetBotGoldAmount(10000);
    Turns(3);
    ASSERT_EQ(bot->Buildings().size(), 3u);
    gold->SetBotGoldAmount(119);  // the first upgrade costs 120
    Turns(6);
    EXPECT_EQ(Levels(), 3);
    gold->SetBotGoldAmount(120);
    Turns(2);
    EXPECT_EQ(Levels(), 4);
    EXPECT_EQ(gold->BotGoldAmount(), 120) << "the bot's upgrades are not paid";
    gold->SetBotGoldAmount(10000);
    Turns(40);
    EXPECT_EQ(Levels(), 9) << "every building at its last level, and no further";
}

TEST_F(BotControllerTest, ALostBuildingIsRebuiltWhereItStoodOnceItCouldBePaid) {
    MakeBot();
    InitBot();
    bot->strategyInd = 0;
    gold->SetBotGoldAmount(10000);
    Turns(4);
    ASSERT_NE(StandingAt(1), nullptr);
    // With no gold the lost building cannot be rebuilt before the checks on the recorded loss.
    gold->SetBotGoldAmount(0);
    StandingAt(1)->Destroy();
    Step(1, kFrame);
    ASSERT_EQ(bot->DestroyedSteps().size(), 1u);
    EXPECT_EQ(bot->DestroyedSteps()[0].position.x, PointPosition(1).x);
    EXPECT_EQ(bot->botBehaviour->botAction, BotAction::BuildDestroyed);
    EXPECT_EQ(bot->Buildings().size(), 3u);

    // A rebuild compares the gold with the building's cost, as a first build does, but leaves the
    // gold alone: at 150 it goes up and 150 remains.
    gold->SetBotGoldAmount(149);  // it costs 150
    Turns(3);
    EXPECT_EQ(StandingAt(1), nullptr);
    gold->SetBotGoldAmount(150);
    Turns(1);
    ASSERT_NE(StandingAt(1), nullptr);
    EXPECT_EQ(StandingAt(1)->Config()->Cost(), 150);
    EXPECT_EQ(gold->BotGoldAmount(), 150) << "a rebuild is not paid";
    EXPECT_TRUE(bot->DestroyedSteps().empty());
    Turns(1);
    EXPECT_EQ(bot->botBehaviour->botAction, BotAction::Upgrade) << "nothing left to rebuild";
}

// A turn lasts 1 s, so the checks fall at about 59 s and 61 s, a second on either side of the
// minute, where the order of updates within a frame cannot matter.
TEST_F(BotControllerTest, FromTheFirstMinuteOnItMostlyUpgrades) {
    MakeBot([](BotController& b) { b.standartProbabilityOfBuild = 0.6f; });
    InitBot();
    Turns(59);
    EXPECT_FLOAT_EQ(bot->ProbabilityOfBuild(), 0.6f);
    Turns(2);
    EXPECT_FLOAT_EQ(bot->ProbabilityOfBuild(), BotController::kHotProbabilityOfBuild);
}

// Held turns are not made up: after ten paused turns a single turn gives one building. The drawn
// order may stay random, as both Immortals' orders open with a step the gold covers.
TEST_F(BotControllerTest, APausedMatchHoldsItsTurns) {
    auto& match = Engine::World::CreateGameObject("Match").AddComponent<Testing::RigGameController>();
    MakeBot();
    InitBot();
    gold->SetBotGoldAmount(10000);
    match.PauseGame();
    Turns(10);
    EXPECT_TRUE(bot->Buildings().empty());
    match.ContinueGameAfterPause();
    Turns(1);
    EXPECT_EQ(bot->Buildings().size(), 1u);
}

}  // namespace
}  // namespace Torvane
