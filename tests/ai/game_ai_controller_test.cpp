/*
 * Plays the computer opponent, a GameAIController, against a simulated battle and checks its
 * decisions, gold, upgrades and losses. A typical test calls MakeAI to create the opponent, InitAI
 * to give it a race and a castle, BuildUpTo to reach a number of buildings, then sets the gold and
 * runs StepToDecision to watch a single choice. The order matters: BuildUpTo sets the bot's gold
 * itself, so a test's own amount has to come after it. Most outcomes turn on how many buildings
 * stand, how many build points are free and how the gold compares with a price.
 */
#include "ai/game_ai_controller.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/duel_ai_fixture.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "match/game_context.h"
#include "units/unit_fixture.h"

namespace Torvane {
namespace {

using Testing::DuelAIFixture;

// Adds nothing of its own: it gives the suite its name, while the battle and the helpers come from
// DuelAIFixture.
class GameAIControllerTest : public DuelAIFixture {};

// --- When created -----------------------------------------------------------------------

struct RankDelayCase {
    int rank;
    // Upper bound, in seconds, of the random wait between two decisions.
    float maxDelay;
};

// The delay is 10 s less one second for each whole ten of rank, and never below 2 s: rank 79 has
// seven whole tens and gives 3, rank 80 gives 2, and rank 400 still gives 2.
TEST_F(GameAIControllerTest, LongestDecisionDelayShrinksWithTheRankDownToTwoSeconds) {
    const RankDelayCase cases[] = {{0, 10}, {9, 10}, {10, 9}, {30, 7}, {50, 5}, {79, 3}, {80, 2}, {95, 2}, {400, 2}};
    for (const RankDelayCase& c : cases) {
        // Has to come before MakeAI, because the opponent reads the stored rank when it is
        // created.
        SetRank(c.rank);
        GameAIController& made = MakeAI();
        EXPECT_EQ(made.PlayerRank(), c.rank);
        EXPECT_FLOAT_EQ(made.MaxDecisionDelay(), c.maxDelay) << "rank " << c.rank;
        EXPECT_FLOAT_EQ(made.MinDecisionDelay(), 0.0f);
        Engine::World::DestroyImmediate(&made.gameObject());
    }
}

// The build points are expected in the order in which the template adds them; later tests count on
// point 0 being the first to be filled.
TEST_F(GameAIControllerTest, WhenCreatedTimersStartFromTheEditorDelaysAndPointsFollowTheChildren) {
    GameAIController& made = MakeAI(4, [](GameAIController& c) {
        c.startDelay = 7.5f;
        c.moneyGainDelay = 2.5f;
    });
    EXPECT_FLOAT_EQ(made.DecisionTimer(), 7.5f);
    EXPECT_FLOAT_EQ(made.MoneyGainTimer(), 2.5f);
    ASSERT_EQ(made.BuildPoints().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(made.BuildPoints()[static_cast<std::size_t>(i)]->transform().position(), PointPosition(i));
    EXPECT_FALSE(made.Innited());
}

// 300 frames are 30 s, far beyond the start delay of 1 s. The decision timer still reads its full
// delay, so it does not even count down before Init.
TEST_F(GameAIControllerTest, NothingHappensBeforeInit) {
    MakeAI();
    gold->SetBotGoldAmount(1000);
    Step(300, kDecisionDt);
    EXPECT_EQ(ai->BuildingsCount(), 0);
    EXPECT_EQ(TakenPoints(), 0);
    EXPECT_EQ(gold->BotGoldAmount(), 1000);
    EXPECT_FLOAT_EQ(ai->DecisionTimer(), 1.0f);
}

// --- Init --------------------------------------------------------------------------------

TEST_F(GameAIControllerTest, InitDrawsThreeDifferentBuildingsOfTheSetsRace) {
    // MakeAI offers three buildings, which would leave the draw no choice. With four of them, one
    // has to be left out.
    MakeAI(6, [this](GameAIController& c) { c.immortalsBuildings = Immortals(4); });
    InitAI(Race::Immortals);
    const auto& chosen = ai->CurrentBuildings();
    ASSERT_EQ(chosen.size(), 3u);
    std::set<const Config::BaseBuildingConfig*> distinct(chosen.begin(), chosen.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (const Config::BaseBuildingConfig* c : chosen) EXPECT_EQ(c->Race(), Race::Immortals) << c->assetName();
}

TEST_F(GameAIControllerTest, KingdomSetPlaysTheAllianceList) {
    MakeAI();
    InitAI(Race::Kingdom);
    ASSERT_EQ(ai->CurrentBuildings().size(), 3u);
    for (const Config::BaseBuildingConfig* c : ai->CurrentBuildings()) EXPECT_EQ(c->Race(), Race::Kingdom);
}

// Each seed is played twice to show that it repeats the same order. Picking three out of four in
// order has 4 * 3 * 2 = 24 results, so more than 10 different ones over 40 seeds shows that the
// order varies too.
TEST_F(GameAIControllerTest, TheDrawIsARandomPermutationThatTheSeedRepeats) {
    std::set<std::vector<std::string>> orders;
    std::set<std::string> everLeftOut;
    for (int seed = 1; seed <= 40; ++seed) {
        std::vector<std::string> names[2];
        for (int run = 0; run < 2; ++run) {
            // Seeded before the opponent is created, so random numbers used during its creation
            // repeat as well.
            Engine::Random::InitState(seed);
            GameAIController& made = MakeAI(2, [this](GameAIController& c) { c.immortalsBuildings = Immortals(4); });
            // Declared inside the loop and therefore alive until after the opponent is destroyed
            // below. Init is called directly because the draw needs no frame.
            PlayerGameSet set(Race::Immortals, &castleConfig, nullptr);
            made.Init(set);
            for (const Config::BaseBuildingConfig* c : made.CurrentBuildings()) names[run].push_back(c->assetName());
            Engine::World::DestroyImmediate(&made.gameObject());
        }
        EXPECT_EQ(names[0], names[1]) << "seed " << seed;
        orders.insert(names[0]);
        for (int i = 0; i < 4; ++i)
            if (std::find(names[0].begin(), names[0].end(), immortalsConfigs[i].assetName()) == names[0].end())
                everLeftOut.insert(immortalsConfigs[i].assetName());
    }
    EXPECT_GT(orders.size(), 10u);       // 24 orders of three out of four
    EXPECT_EQ(everLeftOut.size(), 4u);  // each building is sometimes the one left out
}

// InitAI passes a game set without a warleader, which is why the castle takes the numbers of
// Warleader2 at its first level.
TEST_F(GameAIControllerTest, InitBuildsTheCastleAtItsPlaceWithTheSecondWarleadersFirstLevel) {
    MakeAI();
    InitAI();
    Castle* castle = ai->Castle();
    ASSERT_NE(castle, nullptr);
    EXPECT_EQ(castle->transform().position(), kBotCastlePos);
    EXPECT_EQ(castle->gameObject().layer(), static_cast<int>(Torvane::Team::Team2));
    EXPECT_EQ(castle->Team(), Torvane::Team::Team2);
    const Warleaders::WarleaderStats expected = warleaders->GetWarleadersConfig(Warleaders::WarleaderId::Warleader2)->Levels[0].Stats;
    EXPECT_EQ(castle->WarleaderStats().CastleHP, expected.CastleHP);
    EXPECT_FLOAT_EQ(castle->HP(), static_cast<float>(expected.CastleHP));
    EXPECT_EQ(castle->Config(), &castleConfig);
    // One castle announced once: a second build or a repeated event would make this list longer.
    EXPECT_EQ(castleBuilds, std::vector<Castle*>{castle});
}

// A null warleadersConfig makes the opponent look in the GameContext, which therefore has to exist
// before Init.
TEST_F(GameAIControllerTest, WithoutItsOwnWarleadersTheGameContextsAreUsed) {
    auto& context = Engine::World::CreateGameObject("GameContext").AddComponent<GameContext>();
    auto others = Testing::MakeWarleadersConfig();
    context.warleadersConfig = others;
    MakeAI(2, [](GameAIController& c) { c.warleadersConfig = nullptr; });
    InitAI();
    ASSERT_NE(ai->Castle(), nullptr);
    EXPECT_EQ(ai->Castle()->WarleaderStats().CastleHP,
              others->GetWarleadersConfig(Warleaders::WarleaderId::Warleader2)->Levels[0].Stats.CastleHP);
    EXPECT_GT(ai->Castle()->HP(), 0.0f);
}

// The two gaps end differently. Without statistics the castle is still built; without a place
// there is none, yet Init completes.
TEST_F(GameAIControllerTest, CastleWithoutStatisticsOrPlaceIsReported) {
    {
        // Each block has its own capture, so an error logged in the first cannot satisfy the check
        // in the second.
        Engine::LogCapture log;
        MakeAI(2, [](GameAIController& c) { c.warleadersConfig = std::make_shared<Warleaders::WarleadersConfig>(); });
        InitAI();
        EXPECT_TRUE(log.HasError("Warleader2"));
        ASSERT_NE(ai->Castle(), nullptr);  // it stands, but with no numbers
        Engine::World::DestroyImmediate(&ai->gameObject());
    }
    {
        Engine::LogCapture log;
        // The provider is shared by the whole scene, so its place is removed only after the first
        // block, which still needs it.
        CastlesPosProvider::I()->botCastlePos = nullptr;
        MakeAI(2);
        InitAI();
        EXPECT_TRUE(log.HasError("botCastlePos"));
        EXPECT_EQ(ai->Castle(), nullptr);
        EXPECT_TRUE(ai->Innited());  // the opponent still plays
    }
}

// Rank 210 is four steps of 25 past the last rule, so the bonus is 200 + 4 * 10 = 240 and the
// balance 300 + 240 - 100 = 440. The total holds just the 240: neither the amount set by the test
// nor the 100 taken away counts in it.
TEST_F(GameAIControllerTest, StartGoldIsTheRulesBonusLessOneHundred) {
    SetRank(210);
    MakeAI(6, [](GameAIController& c) { c.botMoneyGainStrategies = {{0, 100, 1}, {50, 150, 2}, {100, 200, 3}}; });
    gold->SetBotGoldAmount(300);  // the warleader's start gold
    InitAI();
    EXPECT_EQ(ai->CurrentMoneyStrategy().AdditionalGold, 240);
    EXPECT_EQ(ai->CurrentMoneyStrategy().GoldPerSecond, 7);
    EXPECT_EQ(gold->BotGoldAmount(), 300 + 240 - 100);
    EXPECT_EQ(gold->BotGoldTotal(), 240);
    EXPECT_EQ(gold->UserGoldAmount(), 0);
}

// The start delay of 1000 s keeps decisions, and so spending, out of the measured time.
TEST_F(GameAIControllerTest, OwnIncomeIsPaidEveryMoneyGainDelay) {
    MakeAI(6, [](GameAIController& c) {
        c.botMoneyGainStrategies = {{0, 100, 4}};
        c.moneyGainDelay = 2.0f;
        c.startDelay = 1000.0f;
    });
    InitAI();  // 0.1 s
    // Clears the balance after Init, so that what is read below is income alone.
    gold->SetBotGoldAmount(0);
    Step(18, kDecisionDt);  // 1.9 s
    EXPECT_EQ(gold->BotGoldAmount(), 0);
    Step(1, kDecisionDt);
    EXPECT_EQ(gold->BotGoldAmount(), 4);
    // The timer goes back to the full delay after a payment, so the next one is due 20 frames
    // later.
    EXPECT_FLOAT_EQ(ai->MoneyGainTimer(), 2.0f);
    Step(20, kDecisionDt);
    EXPECT_EQ(gold->BotGoldAmount(), 8);
}

// The null entry is dropped and the one real building stays. It costs 100, which the remaining 400
// covers, so the next decision can build it.
TEST_F(GameAIControllerTest, MissingEditorDataIsReportedAndTheOpponentPlaysWithWhatThereIs) {
    Engine::LogCapture log;
    MakeAI(6, [this](GameAIController& c) {
        c.immortalsBuildings = {&immortalsConfigs[0], nullptr};
        c.botMoneyGainStrategies.clear();
    });
    gold->SetBotGoldAmount(500);
    InitAI();
    EXPECT_TRUE(log.HasError("immortalsBuildings"));
    EXPECT_TRUE(log.HasError("botMoneyGainStrategies"));
    ASSERT_EQ(ai->CurrentBuildings().size(), 1u);
    EXPECT_EQ(gold->BotGoldAmount(), 400);  // no bonus, the 100 still goes
    StepToDecision();
    EXPECT_EQ(ai->BuildingsCount(), 1);
    EXPECT_EQ(BuildingAt(0)->Config(), &immortalsConfigs[0]);
}

// With waits of at most 10 s after a start delay of 1 s, these 30 s hold at least three decisions,
// and none of them may build or fail on the empty list.
TEST_F(GameAIControllerTest, WithNoBuildingsToPlayItNeverBuilds) {
    Engine::LogCapture log;
    MakeAI(6, [](GameAIController& c) { c.immortalsBuildings.clear(); });
    gold->SetBotGoldAmount(1000);
    InitAI();
    Step(300, kDecisionDt);
    EXPECT_EQ(ai->BuildingsCount(), 0);
    EXPECT_TRUE(log.HasError("immortalsBuildings"));
}

// --- Building -----------------------------------------------------------------------------

TEST_F(GameAIControllerTest, FirstDecisionComesAfterTheStartDelayAndBuildsOnTheFirstPoint) {
    MakeAI(6, [](GameAIController& c) { c.startDelay = 3.0f; });
    gold->SetBotGoldAmount(1000);
    InitAI();
    Step(27, kDecisionDt);  // 2.8 s
    EXPECT_EQ(ai->BuildingsCount(), 0);
    // Ends at 3.1 s, a frame beyond the delay, so that rounding in the summed 0.1 s frames cannot
    // leave the decision just short.
    Step(3, kDecisionDt);
    ASSERT_EQ(ai->BuildingsCount(), 1);
    // The next wait is drawn as part of the decision, so the timer already holds a new value
    // between zero and the longest delay.
    EXPECT_LE(ai->DecisionTimer(), ai->MaxDecisionDelay());
    EXPECT_GE(ai->DecisionTimer(), 0.0f);

    Building* building = BuildingAt(0);
    ASSERT_NE(building, nullptr);
    EXPECT_TRUE(ai->BuildPoints()[0]->WasTaken());
    EXPECT_EQ(TakenPoints(), 1);
    const int cost = building->Config()->Cost();
    EXPECT_EQ(gold->BotGoldAmount(), 1000 - cost);  // 1000 + 100 bonus - 100 - cost
    EXPECT_EQ(gold->UserGoldAmount(), 0);
    // The building has to be counted for the computer's team alone; the user's limit must not
    // shrink through it.
    EXPECT_EQ(limits->BuildingsCount(Torvane::Team::Team2), 1);
    EXPECT_EQ(limits->BuildingsCount(Torvane::Team::Team1), 0);
    EXPECT_TRUE(building->Behavior()->IsPlaced());
    EXPECT_EQ(building->Behavior()->Team(), Torvane::Team::Team2);
    EXPECT_EQ(building->gameObject().layer(), static_cast<int>(Torvane::Team::Team2));
    EXPECT_EQ(placed, std::vector<BuildingBehavior*>{building->Behavior()});
    EXPECT_EQ(markup->EastBuildings().size(), 1u);
    // The building comes from the three drawn at Init, not from the whole editor list.
    const auto& chosen = ai->CurrentBuildings();
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), building->Config()), chosen.end());
}

TEST_F(GameAIControllerTest, BuildingStandsOnThePointRaisedByItsOffset) {
    Engine::PrefabRegistry::Register(Engine::Prefab("DuelAI/RaisedBuilding", [](Engine::GameObject& root) {
        BuildBuilding(root, {});
        root.GetComponent<BuildingBehavior>()->offsetY = 0.75f;
    }));
    // Every configuration gets the raised template, so it does not matter which one the opponent
    // picks.
    for (auto& c : immortalsConfigs) c.templatePrefab = "DuelAI/RaisedBuilding";
    MakeAI();
    gold->SetBotGoldAmount(1000);
    InitAI();
    StepToDecision();
    ASSERT_NE(BuildingAt(0), nullptr);
    EXPECT_EQ(BuildingAt(0)->transform().position(), (PointPosition(0) + Engine::Vector3{0.0f, 0.75f, 0.0f}));
}

// The point, the limit and the gold are all untouched after the failure, so a building has to
// exist before anything is charged for it. The balance is 1000 because the bonus of 100 and the
// 100 taken at Init cancel out.
TEST_F(GameAIControllerTest, ABuildingThatCannotBeMadeCostsNothing) {
    for (auto& c : immortalsConfigs) c.templatePrefab = "DuelAI/Missing";
    Engine::LogCapture log;
    MakeAI();
    gold->SetBotGoldAmount(1000);
    InitAI();
    StepToDecision();
    EXPECT_TRUE(log.HasError("DuelAI/Missing"));
    EXPECT_EQ(ai->BuildingsCount(), 0);
    EXPECT_EQ(TakenPoints(), 0);
    EXPECT_EQ(gold->BotGoldAmount(), 1000);
    EXPECT_EQ(limits->BuildingsCount(Torvane::Team::Team2), 0);
}

// With gold for anything and no free point, five more decisions change nothing. Three buildings
// are also too few for upgrades, so none of these decisions has another way to act.
TEST_F(GameAIControllerTest, PointsFillInOrderAndWithEveryPointTakenNothingIsBuilt) {
    MakeAI(3);
    InitAI();
    BuildUpTo(3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(BuildingAt(i), nullptr);
        EXPECT_EQ(BuildingAt(i)->transform().position(), PointPosition(i));
    }
    gold->SetBotGoldAmount(10000);
    for (int i = 0; i < 5; ++i) StepToDecision();
    EXPECT_EQ(ai->BuildingsCount(), 3);
    EXPECT_EQ(gold->BotGoldAmount(), 10000);
    EXPECT_EQ(placed.size(), 3u);
    EXPECT_EQ(ai->StashingBuilding(), nullptr);
}

// The user's building stands exactly where point 0 lies. The point keeps its own record of being
// taken and does not look at what is nearby, so the opponent still uses it, and the fall of the
// user's building frees nothing.
TEST_F(GameAIControllerTest, UserBuildingsNeitherTakePointsNorCount) {
    MakeAI(4);
    InitAI();
    Building& users = MakeBuilding(Torvane::Team::Team1, PointPosition(0));
    BuildUpTo(2);
    EXPECT_EQ(ai->BuildingsCount(), 2);
    EXPECT_NE(BuildingAt(0), &users);
    users.Destroy();
    Step(1, kDecisionDt);
    EXPECT_EQ(ai->BuildingsCount(), 2);
    EXPECT_EQ(TakenPoints(), 2);
}

// --- Gold short of a building: the stash -----------------------------------------------------

TEST_F(GameAIControllerTest, WithFewBuildingsAnUnaffordableBuildingIsNotStashed) {
    SameCost(150);
    MakeAI();
    InitAI();
    BuildUpTo(2);
    gold->SetBotGoldAmount(130);
    StepToDecision();
    EXPECT_EQ(ai->StashingBuilding(), nullptr);
    EXPECT_EQ(ai->BuildingsCount(), 2);
    EXPECT_EQ(gold->BotGoldAmount(), 130);
}

struct StashCase {
    // What the opponent holds at the decision, when every building costs 150.
    int gold;
    bool stashed;
};

// The margin is 40 and includes its limit: with 110 gold exactly 40 is missing and the building is
// stashed, with 109 it is 41 and it is not. A stash takes no gold yet.
TEST_F(GameAIControllerTest, WithThreeBuildingsItStashesWhenItLacksAtMostTheDelta) {
    const StashCase cases[] = {{149, true}, {110, true}, {109, false}, {0, false}};
    for (const StashCase& c : cases) {
        SameCost(150);
        MakeAI();
        InitAI();
        BuildUpTo(3);
        gold->SetBotGoldAmount(c.gold);
        StepToDecision();
        EXPECT_EQ(ai->StashingBuilding() != nullptr, c.stashed) << "gold " << c.gold;
        EXPECT_EQ(ai->BuildingsCount(), 3) << "gold " << c.gold;
        EXPECT_EQ(gold->BotGoldAmount(), c.gold);
        Engine::World::DestroyImmediate(&ai->gameObject());
    }
}

// A stash is a commitment: the building is not weighed against the gold again, so the balance may
// drop below zero, here to 20 - 150 = -130.
TEST_F(GameAIControllerTest, StashedBuildingIsBuiltAtTheNextDecisionWhateverTheGold) {
    SameCost(150);
    MakeAI();
    InitAI();
    BuildUpTo(3);
    gold->SetBotGoldAmount(120);
    StepToDecision();
    const Config::BaseBuildingConfig* stashed = ai->StashingBuilding();
    ASSERT_NE(stashed, nullptr);
    // Lowered after the stash was made, so an opponent that checked the price again would not
    // build.
    gold->SetBotGoldAmount(20);
    StepToDecision();
    EXPECT_EQ(ai->StashingBuilding(), nullptr);
    ASSERT_EQ(ai->BuildingsCount(), 4);
    EXPECT_EQ(BuildingAt(3)->Config(), stashed);
    EXPECT_EQ(gold->BotGoldAmount(), 20 - 150);
}

// SetTaken marks a point as used without a building on it. The stash has nowhere to go, and the
// opponent keeps both it and the gold.
TEST_F(GameAIControllerTest, StashWaitsForAFreePoint) {
    SameCost(150);
    MakeAI(4);
    InitAI();
    BuildUpTo(3);
    gold->SetBotGoldAmount(120);
    StepToDecision();
    ASSERT_NE(ai->StashingBuilding(), nullptr);
    ai->BuildPoints()[3]->SetTaken();  // a scene script took the last point
    StepToDecision();
    EXPECT_NE(ai->StashingBuilding(), nullptr);
    EXPECT_EQ(ai->BuildingsCount(), 3);
    EXPECT_EQ(gold->BotGoldAmount(), 120);
}

// A stash needs a free point at the moment it is made. Otherwise it could never be built, and it
// must not stand in the way of upgrades either.
TEST_F(GameAIControllerTest, WithEveryPointTakenNothingIsStashedAndUpgradesGoOn) {
    SameCost(150);
    MakeAI(4);
    InitAI();
    BuildUpTo(4);
    gold->SetBotGoldAmount(120);  // 30 short of any building: within the stash margin
    StepToDecision();
    EXPECT_EQ(ai->StashingBuilding(), nullptr) << "a building committed to with no point to put it on";
    // Changed on the running opponent, since the chance is read anew at each decision. The 120
    // gold is exactly the price of a first upgrade.
    ai->startBuildingUpgradeChance = 100.0f;
    StepToDecision();
    EXPECT_EQ(SumOfUpgrades(), 1) << "the opponent stopped upgrading once its points were taken";
    EXPECT_EQ(ai->BuildingsCount(), 4);
}

// Follows one stash through three decisions: it is made while point 4 is free, outlasts an upgrade
// while that point is blocked, and is built as soon as the point is free again.
TEST_F(GameAIControllerTest, AStashWaitingForAPointDoesNotHoldUpUpgrades) {
    SameCost(150);
    MakeAI(5);
    InitAI();
    BuildUpTo(4);
    gold->SetBotGoldAmount(120);
    StepToDecision();
    const Config::BaseBuildingConfig* stashed = ai->StashingBuilding();
    ASSERT_NE(stashed, nullptr);
    ai->BuildPoints()[4]->SetTaken();  // a scene script took the last point
    ai->startBuildingUpgradeChance = 100.0f;
    StepToDecision();
    EXPECT_EQ(SumOfUpgrades(), 1);
    EXPECT_EQ(ai->StashingBuilding(), stashed) << "the commitment stays for the next free point";
    // Setting no building also clears the taken mark, which makes the point available again.
    ai->BuildPoints()[4]->SetCurrentBuilding(nullptr);
    // Rules out an upgrade in this decision: with four buildings on five points the whole-number
    // share is 0 as well, so the chance stays at 0.
    ai->startBuildingUpgradeChance = 0.0f;
    StepToDecision();
    EXPECT_EQ(ai->StashingBuilding(), nullptr);
    ASSERT_EQ(ai->BuildingsCount(), 5);
    EXPECT_EQ(BuildingAt(4)->Config(), stashed);
}

// Three buildings are needed to make a stash and also to keep it. When a loss brings the count to
// two, the next decision gives the stash up.
TEST_F(GameAIControllerTest, StashIsDroppedWhenTwoOrFewerBuildingsStand) {
    SameCost(150);
    MakeAI(4);
    InitAI();
    BuildUpTo(3);
    gold->SetBotGoldAmount(120);
    StepToDecision();
    ASSERT_NE(ai->StashingBuilding(), nullptr);
    ai->BuildPoints()[3]->SetTaken();  // the stash cannot be built
    BuildingAt(0)->Destroy();
    Step(1, kDecisionDt);
    EXPECT_EQ(ai->BuildingsCount(), 2);
    // Block the freed point too, so that the stash cannot be built before it is dropped.
    ai->BuildPoints()[0]->SetTaken();
    StepToDecision();
    EXPECT_EQ(ai->StashingBuilding(), nullptr);
}

// --- Upgrades -------------------------------------------------------------------------------

TEST_F(GameAIControllerTest, WithThreeBuildingsItNeverUpgrades) {
    MakeAI(6, [](GameAIController& c) { c.startBuildingUpgradeChance = 100.0f; });
    InitAI();
    BuildUpTo(3);
    gold->SetBotGoldAmount(10000);
    StepToDecision();
    EXPECT_EQ(ai->BuildingsCount(), 4);
    EXPECT_EQ(SumOfUpgrades(), 0);
    EXPECT_TRUE(upgraded.empty());
}

// BuildUpTo stops on reaching four, so its decisions were all made with three buildings or fewer
// and none of them upgraded. The first upgrade seen here is therefore the one from the last step,
// at exactly its price of 120.
TEST_F(GameAIControllerTest, WithFourBuildingsAndACertainChanceItUpgradesForFree) {
    MakeAI(6, [](GameAIController& c) { c.startBuildingUpgradeChance = 100.0f; });
    InitAI();
    BuildUpTo(4);
    gold->SetBotGoldAmount(120);
    StepToDecision();
    EXPECT_EQ(ai->BuildingsCount(), 4);
    ASSERT_EQ(upgraded.size(), 1u);
    EXPECT_EQ(upgraded[0]->Lvl(), 2);
    EXPECT_EQ(upgraded[0]->gameObject().layer(), static_cast<int>(Torvane::Team::Team2));
    EXPECT_EQ(SumOfUpgrades(), 1);
    EXPECT_EQ(gold->BotGoldAmount(), 120);  // compared with the price, not paid
}

// 119 is one short of the upgrade but enough for a building at 100. The same decision goes on to
// build, leaving 119 - 100 = 19.
TEST_F(GameAIControllerTest, UpgradeNeedsTheChildsCostAndFallsBackToBuilding) {
    SameCost(100);
    MakeAI(6, [](GameAIController& c) { c.startBuildingUpgradeChance = 100.0f; });
    InitAI();
    BuildUpTo(4);
    gold->SetBotGoldAmount(119);  // the first upgrade costs 120
    StepToDecision();
    EXPECT_TRUE(upgraded.empty());
    EXPECT_EQ(ai->BuildingsCount(), 5);
    EXPECT_EQ(gold->BotGoldAmount(), 19);
}

// First one building is left to upgrade and has to be the one picked, then none is. The gold would
// cover any further upgrade, so freezing alone explains why the second decision builds.
TEST_F(GameAIControllerTest, FrozenBuildingsAreNotUpgraded) {
    MakeAI(6, [](GameAIController& c) { c.startBuildingUpgradeChance = 100.0f; });
    InitAI();
    BuildUpTo(4);
    for (int i = 0; i < 3; ++i) BuildingAt(i)->Freeze();
    gold->SetBotGoldAmount(10000);
    StepToDecision();
    ASSERT_EQ(upgraded.size(), 1u);
    EXPECT_EQ(upgraded[0], BuildingAt(3));
    BuildingAt(3)->Freeze();
    StepToDecision();
    EXPECT_EQ(upgraded.size(), 1u);
    EXPECT_EQ(ai->BuildingsCount(), 5);
}

// Four points and four buildings leave no room to build, so each of the eight decisions has to
// find a building that can still rise. Each goes from level 1 to 3.
TEST_F(GameAIControllerTest, BuildingsAtTheTopOfTheirTreeAreSkipped) {
    MakeAI(4, [](GameAIController& c) { c.startBuildingUpgradeChance = 100.0f; });
    InitAI();
    BuildUpTo(4);
    gold->SetBotGoldAmount(10000);
    for (int i = 0; i < 8; ++i) StepToDecision();  // two upgrades for each of the four
    EXPECT_EQ(SumOfUpgrades(), 8);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(BuildingAt(i)->Lvl(), 3);
    StepToDecision();  // nothing left: a build is tried, and every point is taken
    EXPECT_EQ(upgraded.size(), 8u);
    EXPECT_EQ(ai->BuildingsCount(), 4);
}

// The parameter is the seed of the random sequence.
class GameAIControllerDrawTest : public DuelAIFixture, public ::testing::WithParamInterface<int> {};

// Predicts the opponent's choice by making its random draws in advance from the same seed. Eight
// points leave room to build if the draw goes against the upgrade, and 4 / 8 is 0 in whole
// numbers, so the chance remains the 50 set here.
TEST_P(GameAIControllerDrawTest, UpgradeFollowsTheDrawAgainstTheChance) {
    const int seed = GetParam();
    MakeAI(8, [](GameAIController& c) { c.startBuildingUpgradeChance = 50.0f; });
    InitAI();
    BuildUpTo(4);
    gold->SetBotGoldAmount(10000);
    // The decision's draws, in order: its next delay, then the upgrade draw.
    Engine::Random::InitState(seed);
    // The value is not needed, but the call has to be made: it moves the sequence on as the
    // opponent's own delay draw will.
    Engine::Random::Range(0.0f, ai->MaxDecisionDelay());
    const int draw = Engine::Random::Range(0, 100);
    // Seeds again just before the deciding frame, so frames run while waiting cannot shift the
    // sequence the prediction used.
    StepToDecision([seed] { Engine::Random::InitState(seed); });
    // The comparison is strict: a draw of 49 upgrades, a draw of 50 builds.
    const bool expectUpgrade = 50 > draw;
    EXPECT_EQ(upgraded.size(), expectUpgrade ? 1u : 0u) << "draw " << draw;
    EXPECT_EQ(ai->BuildingsCount(), expectUpgrade ? 4 : 5) << "draw " << draw;
}

// The end of the range is not included, so this runs seeds 1 to 12, the same ones the next test
// examines.
INSTANTIATE_TEST_SUITE_P(Seeds, GameAIControllerDrawTest, ::testing::Range(1, 13));

// Guards the seeded cases above: if all twelve draws fell on one side of 50, one of the two
// outcomes would go untested without a failure.
TEST(GameAIControllerDrawSeeds, CoverBothSidesOfTheChance) {
    int below = 0;
    for (int seed = 1; seed < 13; ++seed) {
        Engine::Random::InitState(seed);
        // Stands in for the delay draw, which comes first in a decision, so that the next value is
        // the upgrade draw.
        Engine::Random::Range(0.0f, 10.0f);
        below += Engine::Random::Range(0, 100) < 50 ? 1 : 0;
    }
    EXPECT_GT(below, 0);
    EXPECT_LT(below, 12);
    // The generator is shared by the whole process, and a plain TEST has no fixture to restore it.
    Engine::Random::Reset();
}

// The chance is the larger of the editor value and buildings / points in whole numbers. Three of
// four points give 0 and four of four give 1, while an editor value of 25 stays 25.
TEST_F(GameAIControllerTest, WithEveryPointTakenTheChanceIsAtLeastOnePercent) {
    MakeAI(4);  // startBuildingUpgradeChance 0
    InitAI();
    BuildUpTo(3);
    // A further decision is needed because the chance is worked out before building: the one that
    // placed the third building still counted two.
    StepToDecision();
    EXPECT_FLOAT_EQ(ai->CurrentBuildingUpgradeChance(), 0.0f);  // 3 / 4 is 0
    BuildUpTo(4);
    StepToDecision();
    EXPECT_FLOAT_EQ(ai->CurrentBuildingUpgradeChance(), 1.0f);  // 4 / 4
    Engine::World::DestroyImmediate(&ai->gameObject());

    MakeAI(4, [](GameAIController& c) { c.startBuildingUpgradeChance = 25.0f; });
    InitAI();
    BuildUpTo(4);
    StepToDecision();
    EXPECT_FLOAT_EQ(ai->CurrentBuildingUpgradeChance(), 25.0f);
}

// With no points there is nothing to divide by, so the share of taken points has to be left out
// and the editor value used as it is.
TEST_F(GameAIControllerTest, WithNoBuildPointsTheChanceIsTheEditorOne) {
    MakeAI(0, [](GameAIController& c) { c.startBuildingUpgradeChance = 12.0f; });
    gold->SetBotGoldAmount(10000);
    InitAI();
    StepToDecision();
    EXPECT_FLOAT_EQ(ai->CurrentBuildingUpgradeChance(), 12.0f);
    EXPECT_EQ(ai->BuildingsCount(), 0);
}

// Called directly, the upgrade checks no chance and takes no gold. The second argument picks the
// child in the upgrade tree, and an index with no child throws.
TEST_F(GameAIControllerTest, UpgradeBuildingMovesABuildingToTheChildForTheComputer) {
    MakeAI();
    InitAI();
    BuildUpTo(1);
    Building* building = BuildingAt(0);
    const int before = gold->BotGoldAmount();
    ai->UpgradeBuilding(*building, 0);
    EXPECT_EQ(building->Lvl(), 2);
    EXPECT_EQ(building->CurrentLevelConfig().Config.Level, 2);
    EXPECT_EQ(gold->BotGoldAmount(), before);
    EXPECT_THROW(ai->UpgradeBuilding(*building, 3), std::invalid_argument);
}

// --- Losing buildings --------------------------------------------------------------------------

TEST_F(GameAIControllerTest, LostBuildingFreesItsPointForTheNextBuild) {
    MakeAI(3);
    InitAI();
    BuildUpTo(3);
    Building* lost = BuildingAt(1);
    TargetOf(*lost).TakeDamage(100000.0f);
    Step(1, kDecisionDt);
    // The fallen building can still be asked about its state, and the replacement is a different
    // object.
    EXPECT_FALSE(lost->IsStanding());
    EXPECT_EQ(ai->BuildingsCount(), 2);
    EXPECT_FALSE(ai->BuildPoints()[1]->WasTaken());
    EXPECT_EQ(limits->BuildingsCount(Torvane::Team::Team2), 2);

    BuildUpTo(3);
    Building* rebuilt = BuildingAt(1);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, lost);
    EXPECT_EQ(rebuilt->transform().position(), PointPosition(1));
    EXPECT_TRUE(ai->BuildPoints()[1]->WasTaken());
}

// A loss is matched to the opponent by its build points, not by team alone. Otherwise the count
// would fall to 1 while two of its buildings still stand.
TEST_F(GameAIControllerTest, AComputerBuildingOnNoneOfItsPointsIsNotItsLoss) {
    MakeAI(3);
    InitAI();
    BuildUpTo(2);
    Building& foreign = MakeBuilding(Torvane::Team::Team2, {500, 0, 0});
    foreign.Destroy();
    Step(1, kDecisionDt);
    EXPECT_EQ(ai->BuildingsCount(), 2);
    EXPECT_EQ(TakenPoints(), 2);
}

TEST_F(GameAIControllerTest, AfterDestructionItStopsListening) {
    MakeAI(3);
    InitAI();
    BuildUpTo(1);
    // Fetched now, because BuildingAt goes through the opponent, which is about to be destroyed.
    // The building itself outlives it.
    Building* building = BuildingAt(0);
    Engine::World::DestroyImmediate(&ai->gameObject());
    // The fixture's pointer would otherwise still refer to the destroyed opponent.
    ai = nullptr;
    building->Destroy();  // no handler of a dead opponent runs
    Step(1, kDecisionDt);
    EXPECT_FALSE(building->IsStanding());
}

// --- Pause and time ------------------------------------------------------------------------------

TEST_F(GameAIControllerTest, PausedMatchHoldsDecisionsAndIncome) {
    auto& match = Engine::World::CreateGameObject("Match").AddComponent<Testing::RigGameController>();
    MakeAI(6, [](GameAIController& c) { c.botMoneyGainStrategies = {{0, 100, 5}}; });
    InitAI();
    gold->SetBotGoldAmount(1000);
    match.PauseGame();
    // Read after the pause begins, so the timers can be compared with the values they were stopped
    // at.
    const float decision = ai->DecisionTimer();
    const float income = ai->MoneyGainTimer();
    Step(300, kDecisionDt);
    EXPECT_EQ(ai->BuildingsCount(), 0);
    EXPECT_EQ(gold->BotGoldAmount(), 1000);
    EXPECT_FLOAT_EQ(ai->DecisionTimer(), decision);
    EXPECT_FLOAT_EQ(ai->MoneyGainTimer(), income);

    match.ContinueGameAfterPause();
    StepToDecision();
    EXPECT_EQ(ai->BuildingsCount(), 1);
    // Both delays are 1 s, so the first income of 5 arrives in the same frame as the first
    // decision, and the balance is 1005 less the cost.
    EXPECT_GT(gold->BotGoldAmount(), 1000 - BuildingAt(0)->Config()->Cost());
}

// Both the match and the opponent are told to stop. Unlike a pause, nothing resumes afterwards,
// and 30 s pass without a building or a change in gold.
TEST_F(GameAIControllerTest, StoppedMatchStopsTheOpponent) {
    auto& match = Engine::World::CreateGameObject("Match").AddComponent<Testing::RigGameController>();
    MakeAI();
    InitAI();
    gold->SetBotGoldAmount(1000);
    match.StopGame();
    ai->StopGame();
    Step(300, kDecisionDt);
    EXPECT_EQ(ai->BuildingsCount(), 0);
    EXPECT_EQ(gold->BotGoldAmount(), 1000);
}

// Frames still run but carry no game time, so the timer shows just the one frame InitAI ran before
// the scale was changed: 1.0 - 0.1.
TEST_F(GameAIControllerTest, TimeScaleZeroStopsTheOpponent) {
    MakeAI();
    InitAI();
    gold->SetBotGoldAmount(1000);
    Engine::Time::SetTimeScale(0.0f);
    Step(300, kDecisionDt);
    EXPECT_EQ(ai->BuildingsCount(), 0);
    EXPECT_FLOAT_EQ(ai->DecisionTimer(), 1.0f - kDecisionDt);
    // The time scale is global and would freeze later tests. The checks above use EXPECT, which
    // carries on after a failure, so this line is reached either way.
    Engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace Torvane
