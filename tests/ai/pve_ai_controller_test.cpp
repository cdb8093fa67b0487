#include "ai/pve_ai_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/duel_ai_fixture.h"
#include "core/events_bus/events/unit_died_event.h"
#include "engine/debug.h"
#include "match/game_context.h"
#include "progression/warleader.h"

using namespace Torvane;

namespace {

using ScriptStep = PVEAIController::BotStepData;

/// The wave-mode opponent on the duel opponent's battle: gold manager, building template
/// (level 1, then upgrades costing 120 and 180), castle template and places, and a game
/// context whose computer set carries a warleader with 5000 castle hit points.
class PVEAIControllerTest : public Testing::DuelAIFixture {
protected:
    static constexpr float kDt = 0.25f;  // exact in binary: a second is four frames

    void SetUp() override {
        DuelAIFixture::SetUp();
        Engine::World::CreateGameObject("GameContext").AddComponent<GameContext>();
        Warleaders::WarleaderStats stats = warleaders->GetWarleadersConfig(Warleaders::WarleaderId::Warleader2)->Levels[0].Stats;
        stats.CastleHP = 5000;
        auto warleader = std::make_shared<Warleaders::Warleader>(stats);
        GameContext::I()->SetGameSet(
            Core::Data::GameSet(nullptr, std::make_shared<PlayerGameSet>(Race::Immortals, &castleConfig, warleader)));
        Engine::GameObject& object = Engine::World::CreateGameObject("PVEAIController");
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject& point = Child(object, "Point" + std::to_string(i), PointPosition(i));
            points.push_back(&point.AddComponent<BotBuildPoint>());
        }
        bot = &object.AddComponent<PVEAIController>();
        bot->castleConfig = &castleConfig;
        soldier.cost = 15;
        config.cost = 100;
    }

    ScriptStep Build(int point) {
        ScriptStep step;
        step.BuildBuilding = &config;
        step.BuildPoint = points[static_cast<std::size_t>(point)];
        return step;
    }
    ScriptStep Upgrade(int point, int node = 0) {
        ScriptStep step;
        step.UpgradeBuildingPoint = points[static_cast<std::size_t>(point)];
        step.UpgradeNode = node;
        return step;
    }
    static ScriptStep Skip() {
        ScriptStep step;
        step.skip = true;
        return step;
    }

    /// Init with `gold` for the computer (the warleader's start gold taken away first).
    void Start(std::vector<ScriptStep> steps, int goldAtStart) {
        bot->steps = std::move(steps);
        gold->SetBotGoldAmount(goldAtStart);
        bot->Init();
    }

    /// Frames until the script's current step index reaches `index`; the seconds it took.
    float SecondsUntilStep(int index, float limit = 30.0f) {
        float seconds = 0.0f;
        while (bot->CurrentStepIndex() < index && seconds < limit) {
            Engine::Engine::Frame(kDt);
            seconds += kDt;
        }
        return seconds;
    }

    Building* At(int point) const { return points[static_cast<std::size_t>(point)]->CurrentBuilding(); }

    std::vector<BotBuildPoint*> points;
    PVEAIController* bot = nullptr;
};

}  // namespace

TEST_F(PVEAIControllerTest, InitBuildsTheCastleWithTheComputersWarleaderAndAddsItsGold) {
    bot->additionalGold = 40;
    gold->SetBotGoldAmount(300);
    bot->Init();
    ASSERT_NE(bot->Castle(), nullptr);
    ASSERT_EQ(castleBuilds.size(), 1u);
    EXPECT_EQ(castleBuilds[0], bot->Castle());
    EXPECT_EQ(bot->Castle()->transform().position(), kBotCastlePos);
    EXPECT_EQ(bot->Castle()->gameObject().layer(), static_cast<int>(Torvane::Team::Team2));
    EXPECT_EQ(bot->Castle()->MaxHp(), 5000.0f);
    EXPECT_EQ(gold->BotGoldAmount(), 340);
    EXPECT_EQ(gold->BotGoldTotal(), 40);
}

TEST_F(PVEAIControllerTest, TriesOneStepASecondAndWaitsUntilItCanPay) {
    Start({Build(0), Build(1)}, 60);
    EXPECT_GE(SecondsUntilStep(1, 3.0f), 3.0f);  // 60 gold: the first build waits
    EXPECT_EQ(At(0), nullptr);
    gold->MakeGoldChange(140, Torvane::Team::Team2);  // income or bounties cover it
    const float first = SecondsUntilStep(1);
    EXPECT_LE(first, 1.0f);
    ASSERT_NE(At(0), nullptr);
    EXPECT_EQ(At(0)->gameObject().layer(), static_cast<int>(Torvane::Team::Team2));
    EXPECT_EQ(gold->BotGoldAmount(), 100);  // paid for, without an event
    EXPECT_FLOAT_EQ(SecondsUntilStep(2), 1.0f);  // the next one a second later
    EXPECT_NE(At(1), nullptr);
    EXPECT_EQ(gold->BotGoldAmount(), 0);
}

TEST_F(PVEAIControllerTest, ASkipCostsASecondAndPausingHoldsTheWait) {
    Start({Skip(), Build(0)}, 500);
    EXPECT_FLOAT_EQ(SecondsUntilStep(1), 1.0f);
    bot->Pause();
    Step(12, kDt);  // three seconds paused
    EXPECT_EQ(bot->CurrentStepIndex(), 1);
    EXPECT_EQ(At(0), nullptr);
    bot->UnPause();
    EXPECT_FLOAT_EQ(SecondsUntilStep(2), 1.0f);
    EXPECT_NE(At(0), nullptr);
}

TEST_F(PVEAIControllerTest, AnUpgradePaysTheChildsCostAndWaitsForIt) {
    Start({Build(0), Upgrade(0), Upgrade(0)}, 100 + 120);
    SecondsUntilStep(2);
    ASSERT_NE(At(0), nullptr);
    EXPECT_EQ(At(0)->Lvl(), 2);
    EXPECT_EQ(gold->BotGoldAmount(), 0);
    EXPECT_GE(SecondsUntilStep(3, 3.0f), 3.0f);  // the next upgrade costs 180
    gold->MakeGoldChange(180, Torvane::Team::Team2);
    SecondsUntilStep(3);
    EXPECT_EQ(At(0)->Lvl(), 3);
}

TEST_F(PVEAIControllerTest, StepsThatCouldNeverBeDoneArePassedOver) {
    // An upgrade of a point whose building was destroyed, one of a point never built on, one
    // the level does not have, a build onto a standing building, and a step of no kind.
    Start({Build(0), Build(1), Upgrade(1), Upgrade(2), Upgrade(0, 5), Build(0), ScriptStep{}, Build(2)}, 10000);
    SecondsUntilStep(2);
    ASSERT_NE(At(1), nullptr);
    Building* first = At(0);
    At(1)->Destroy();
    Engine::LogCapture log;
    EXPECT_FLOAT_EQ(SecondsUntilStep(8), 6.0f);  // each passed over in its own second
    EXPECT_EQ(bot->SkippedSteps(), 5);
    EXPECT_EQ(log.Errors().size(), 5u);
    EXPECT_EQ(At(0), first);
    EXPECT_EQ(first->Lvl(), 1);
    EXPECT_NE(At(2), nullptr);
}

TEST_F(PVEAIControllerTest, ADestroyedBuildingFreesItsPointForALaterBuild) {
    Start({Build(0), Skip(), Skip(), Build(0)}, 10000);
    SecondsUntilStep(1);
    Building* first = At(0);
    ASSERT_NE(first, nullptr);
    first->Destroy();
    SecondsUntilStep(4);
    EXPECT_EQ(bot->SkippedSteps(), 0);
    ASSERT_NE(At(0), nullptr);
    EXPECT_NE(At(0), first);
}

TEST_F(PVEAIControllerTest, EachUserUnitKilledThatGivesMoneyPaysTheComputerItsCost) {
    Start({}, 0);
    auto kill = [this](Torvane::Team team, bool givesMoney) {
        Unit& unit = Spawn(soldier, team);
        unit.Kill(givesMoney);
    };
    kill(Torvane::Team::Team1, true);
    EXPECT_EQ(gold->BotGoldAmount(), 15);
    kill(Torvane::Team::Team1, false);  // a kamikaze's death pays nobody
    kill(Torvane::Team::Team2, true);   // its own units pay the user
    EXPECT_EQ(gold->BotGoldAmount(), 15);
    EXPECT_EQ(gold->BotGoldTotal(), 15);
}
