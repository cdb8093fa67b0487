/*
 * Exercises the gold bookkeeping of the user and the computer: balances, running totals, the price
 * check, the on-screen label and the pooled messages. The inherited set-up puts a battle state and
 * both sides' warleaders in place, then a test creates its manager through CreateManager, so
 * whatever start-up should see has to be arranged before that call. Tests that look at the label
 * publish the game-set event first, because the label stays empty until then. Changes go in
 * through MakeGoldChange and are read back from the balances, the label text and the events
 * recorded in goldEvents.
 */
#include "player/gold_manager.h"

#include <gtest/gtest.h>

#include "data/events/game_set_ready_event.h"
#include "core/pool.h"
#include "engine/core/debug.h"
#include "engine/math/quaternion.h"
#include "player/gold_text.h"
#include "player/player_fixture.h"

using namespace Torvane;
using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::GameSetReadyEvent;
using Engine::Vector3;

namespace {

// Adds to the battle fixture a text label carrying the GoldText marker and a recorder of gold
// events, leaving the manager to each test because tests differ in what must be true before it
// wakes.
class GoldManagerTest : public Testing::PlayerFixture {
protected:
    // The base set-up runs first because it builds the state controller, the game context and the
    // message holder. The label exists before a manager does, so it can be found when the game set
    // is announced.
    void SetUp() override {
        PlayerFixture::SetUp();
        Engine::GameObject& label = Engine::World::CreateGameObject("GoldLabel");
        goldLabel = &label.AddComponent<Engine::Text>();
        label.AddComponent<GoldText>();
        ListenToUserGold();
    }

    /// The scene's gold manager: the scene sets the computer's gold before it wakes.
    GoldManager& CreateManager(int sceneBotGold = 0) {
        // Fields are filled inside the builder so that they are in place when the manager starts.
        // The returned reference is to the instance in the world, so it stays valid after this
        // local prefab is gone.
        Engine::Prefab prefab("GoldManager", [this, sceneBotGold](Engine::GameObject& root) {
            auto& manager = root.AddComponent<GoldManager>();
            manager.SetBotGoldAmount(sceneBotGold);
            manager.notEnoghGoldPref = NotEnoughTextPrefab();
            manager.goldAnimTemplate = GoldAnimPrefab();
            manager.gameUIHolder = holder;
        });
        return *Engine::World::Instantiate(prefab).GetComponent<GoldManager>();
    }

    static void AnnounceGameSet() {
        // Both sets in the event are null, so the 300 that later appears on the label has to come
        // from the balance the manager already holds, not from the event.
        EventBusController::I().Bus().Publish(GameSetReadyEvent(nullptr, nullptr));
    }

    Engine::Text* goldLabel = nullptr;
};

}  // namespace

TEST_F(GoldManagerTest, StartsWithBothWarleadersGoldAndRegistersInTheBattle) {
    // The scene's 40 is replaced by 450, because here the opponent has a warleader with starting
    // gold of his own.
    GoldManager& manager = CreateManager(40);
    EXPECT_EQ(manager.UserGoldAmount(), kUserStartGold);
    EXPECT_EQ(manager.BotGoldAmount(), kBotStartGold);
    // Starting gold is not a gain, so the total begins at zero although the balance is 300.
    EXPECT_EQ(manager.UserGoldTotal(), 0);
    EXPECT_EQ(controller->CurrentState()->GetManagerHolder().GetManager<GoldManager>(), &manager);
}

TEST_F(GoldManagerTest, TutorialComputerKeepsTheScenesGold) {
    EnterTutorial();
    // The tutorial's set has no opponent.
    context->SetGameSet(Core::Data::GameSet(SideSet(Stats(kUserStartGold)), nullptr));
    Engine::LogCapture log;
    GoldManager& manager = CreateManager(40);
    EXPECT_EQ(manager.UserGoldAmount(), kUserStartGold);
    EXPECT_EQ(manager.BotGoldAmount(), 40);
    // A null opponent is expected in the tutorial, so keeping the scene's 40 must not log an
    // error.
    EXPECT_FALSE(log.HasError("GoldManager"));
}

TEST_F(GoldManagerTest, MissingOpponentOutsideTheTutorialIsReported) {
    // The same null opponent as in the tutorial test, but the state is still the fixture's
    // BattleState. The scene's 40 survives here too; the difference is the logged error.
    context->SetGameSet(Core::Data::GameSet(SideSet(Stats(kUserStartGold)), nullptr));
    Engine::LogCapture log;
    GoldManager& manager = CreateManager(40);
    EXPECT_EQ(manager.BotGoldAmount(), 40);
    EXPECT_TRUE(log.HasError("botGameSet"));
}

TEST_F(GoldManagerTest, GameSetReadyShowsTheUsersGoldOnTheMarkedLabel) {
    GoldManager& manager = CreateManager();
    EXPECT_EQ(goldLabel->text(), "");
    AnnounceGameSet();
    // CreateManager never sets goldText, so this match shows the manager finding the label by
    // itself once the set is announced.
    EXPECT_EQ(manager.goldText.Get(), goldLabel);
    EXPECT_EQ(goldLabel->text(), "300");
}

TEST_F(GoldManagerTest, SpendingPublishesTheAmountAfterTheChange) {
    GoldManager& manager = CreateManager();
    AnnounceGameSet();
    manager.MakeGoldChange(-120, Team::Team1);
    EXPECT_EQ(manager.UserGoldAmount(), 180);
    // 300 - 120 = 180: the event carries the new balance, not the difference. The list holds
    // exactly one entry, so announcing the game set recorded no gold event.
    EXPECT_EQ(goldEvents, std::vector<int>{180});
    EXPECT_EQ(goldLabel->text(), "180");
}

TEST_F(GoldManagerTest, ComputerChangesAreSilent) {
    GoldManager& manager = CreateManager();
    AnnounceGameSet();
    manager.MakeGoldChange(-200, Team::Team2);
    manager.MakeGoldChange(30, Team::Team2);
    // 450 - 200 + 30 = 280, which is the starting gold less 170.
    EXPECT_EQ(manager.BotGoldAmount(), kBotStartGold - 170);
    EXPECT_TRUE(goldEvents.empty());
    EXPECT_EQ(goldLabel->text(), "300");
    EXPECT_EQ(manager.UserGoldAmount(), kUserStartGold);
}

TEST_F(GoldManagerTest, GoldMayGoNegative) {
    GoldManager& manager = CreateManager();
    // MakeGoldChange neither refuses nor clamps: 300 - 305 = -5 and 450 - 457 = -7. Callers that
    // must not overspend ask IsEnough first.
    manager.MakeGoldChange(-(kUserStartGold + 5), Team::Team1);
    manager.MakeGoldChange(-(kBotStartGold + 7), Team::Team2);
    EXPECT_EQ(manager.UserGoldAmount(), -5);
    EXPECT_EQ(manager.BotGoldAmount(), -7);
}

TEST_F(GoldManagerTest, TotalsCountOnlyGains) {
    struct Case {
        Team team;
    };
    for (const Case c : {Case{Team::Team1}, Case{Team::Team2}}) {
        // A new manager per pass restarts the balances and totals, so the first side's changes
        // cannot leak into the second side's figures.
        GoldManager& manager = CreateManager();
        manager.MakeGoldChange(-50, c.team);
        manager.MakeGoldChange(20, c.team);
        manager.MakeGoldChange(0, c.team);
        manager.MakeGoldChange(15, c.team);
        const bool user = c.team == Team::Team1;
        // Only the gains 20 and 15 add up, giving 35; the loss of 50 and the zero leave the total
        // alone. The balance moves by -50 + 20 + 0 + 15 = -15, so it ends at 285 for the user or
        // 435 for the computer.
        EXPECT_EQ(user ? manager.UserGoldTotal() : manager.BotGoldTotal(), 35) << static_cast<int>(c.team);
        EXPECT_EQ(user ? manager.BotGoldTotal() : manager.UserGoldTotal(), 0) << static_cast<int>(c.team);
        EXPECT_EQ(user ? manager.UserGoldAmount() : manager.BotGoldAmount(),
                  (user ? kUserStartGold : kBotStartGold) - 15)
            << static_cast<int>(c.team);
    }
}

TEST_F(GoldManagerTest, ZeroForTheUserRefreshesTheLabelAndPublishes) {
    GoldManager& manager = CreateManager();
    AnnounceGameSet();
    // Overwriting the label by hand shows that a change of zero still rewrites it; otherwise
    // "stale" would remain.
    goldLabel->SetText("stale");
    manager.MakeGoldChange(0, Team::Team1);
    EXPECT_EQ(goldLabel->text(), "300");
    EXPECT_EQ(goldEvents, std::vector<int>{300});
}

TEST_F(GoldManagerTest, ValueOutsideBothSidesChangesNothing) {
    GoldManager& manager = CreateManager();
    // Zero is cast to a Team value that is neither Team1 nor Team2, so no balance, total or event
    // may react to the 500.
    manager.MakeGoldChange(500, static_cast<Team>(0));
    EXPECT_EQ(manager.UserGoldAmount(), kUserStartGold);
    EXPECT_EQ(manager.BotGoldAmount(), kBotStartGold);
    EXPECT_EQ(manager.UserGoldTotal() + manager.BotGoldTotal(), 0);
    EXPECT_TRUE(goldEvents.empty());
}

TEST_F(GoldManagerTest, ExactGoldIsEnoughAndShowsNothing) {
    GoldManager& manager = CreateManager();
    // The comparison is inclusive: a price of 300 against 300 gold passes.
    EXPECT_TRUE(manager.IsEnough(kUserStartGold));
    EXPECT_TRUE(All<NotEnoghText>().empty());
}

TEST_F(GoldManagerTest, OneShortShowsTheMissingGoldMessageUnderTheHolder) {
    GoldManager& manager = CreateManager();
    // 301 against 300 fails, and the failed check itself puts the message up; no separate call is
    // needed.
    EXPECT_FALSE(manager.IsEnough(kUserStartGold + 1));
    const auto messages = All<NotEnoghText>();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->text->text(), "Not enogh gold!");
    EXPECT_EQ(messages[0]->transform().parent(), holder);
    // activeInHierarchy also requires the parents to be active, which is stricter than activeSelf.
    EXPECT_TRUE(messages[0]->gameObject().activeInHierarchy());
}

TEST_F(GoldManagerTest, IsEnoughTestsOnlyTheUsersGold) {
    GoldManager& manager = CreateManager();
    // The user drops to 0 while the computer still has 450, so a price of 1 would pass if the
    // wrong side were read. A price of 0 still passes at a balance of 0.
    manager.MakeGoldChange(-kUserStartGold, Team::Team1);
    EXPECT_FALSE(manager.IsEnough(1));
    EXPECT_TRUE(manager.IsEnough(0));
}

TEST_F(GoldManagerTest, MessageGoesBackToThePoolAndIsReused) {
    GoldManager& manager = CreateManager();
    manager.NotEnoughGold();
    NotEnoghText* first = All<NotEnoghText>().at(0);
    // One second on screen, then half a second of fading at 2 alpha per second.
    Step(20, 0.05f);
    EXPECT_TRUE(first->gameObject().activeSelf());
    // 34 steps of 0.05 make 1.7 s, beyond the 1.5 s the message lasts, with some slack for the
    // frame on which each phase ends.
    Step(14, 0.05f);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<NotEnoghText>(), 1u);

    manager.NotEnoughGold();
    // Still one message in the world and none left in the pool: the second call took the first
    // object back instead of creating another.
    EXPECT_EQ(All<NotEnoghText>().size(), 1u);
    EXPECT_TRUE(first->gameObject().activeSelf());
    // The fade left the text transparent, so reuse has to restore full alpha or the message would
    // come back invisible.
    EXPECT_EQ(first->text->color.a, 1.0f);
    EXPECT_EQ(Core::Pool::I().CountOf<NotEnoghText>(), 0u);
}

TEST_F(GoldManagerTest, MissingHolderIsReportedAndShowsNothing) {
    GoldManager& manager = CreateManager();
    // The holder is removed after creation, so the lack of it shows up when the message is
    // requested, not at start-up. The price check still answers false.
    manager.gameUIHolder = nullptr;
    Engine::LogCapture log;
    EXPECT_FALSE(manager.IsEnough(kUserStartGold + 1));
    EXPECT_TRUE(log.HasError("gameUIHolder"));
    EXPECT_TRUE(All<NotEnoghText>().empty());
}

TEST_F(GoldManagerTest, GoldLabelRisesFromBelowTheBuildingAndStaysWhenItDies) {
    GoldManager& manager = CreateManager();
    Engine::GameObject& building = Engine::World::CreateGameObject("Tent");
    building.transform().SetPosition({4.0f, 0.0f, -2.0f});
    manager.InitGoldAnim(15, building.transform());

    const auto anims = All<GoldAnim>();
    ASSERT_EQ(anims.size(), 1u);
    Engine::Transform& placed = anims[0]->transform();
    EXPECT_EQ(anims[0]->text->text(), "+15");
    // Having no parent is what lets the label outlive the building, which is destroyed further
    // down.
    EXPECT_EQ(placed.parent(), nullptr);
    // The building stands at y = 0 and the label starts one unit lower, at y = -1, with x and z
    // unchanged.
    EXPECT_NEAR(Vector3::Distance(placed.position(), {4.0f, -1.0f, -2.0f}), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(placed.localScale(), {0.8f, 0.8f, 1.0f}), 0.0f, 1e-6f);
    EXPECT_NEAR(Engine::Quaternion::Angle(placed.rotation(), Engine::Quaternion::Euler(-30.0f, 90.0f, 0.0f)), 0.0f,
                1e-3f);

    Engine::World::DestroyImmediate(&building);
    EXPECT_TRUE(anims[0]->gameObject().activeSelf());
}

TEST_F(GoldManagerTest, GoldLabelLivesNineTenthsOfASecondThenIsPooled) {
    GoldManager& manager = CreateManager();
    Engine::GameObject& building = Engine::World::CreateGameObject("Tent");
    manager.InitGoldAnim(5, building.transform());
    GoldAnim* anim = All<GoldAnim>().at(0);
    // 17 steps of 0.05 are 0.85 s, just short of 0.9; two more reach 0.95 and the label is gone.
    Step(17, 0.05f);
    EXPECT_TRUE(anim->gameObject().activeSelf());
    Step(2, 0.05f);
    EXPECT_FALSE(anim->gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<GoldAnim>(), 1u);

    // The pooled label comes back under the next building, placed afresh.
    Engine::GameObject& other = Engine::World::CreateGameObject("Graveyard");
    other.transform().SetPosition({-6.0f, 0.0f, 1.0f});
    manager.InitGoldAnim(25, other.transform());
    EXPECT_EQ(All<GoldAnim>().size(), 1u);
    EXPECT_TRUE(anim->gameObject().activeSelf());
    EXPECT_EQ(anim->text->text(), "+25");
    EXPECT_NEAR(Vector3::Distance(anim->transform().position(), {-6.0f, -1.0f, 1.0f}), 0.0f, 1e-5f);
    // The scale is again 0.8, not 0.8 times a leftover, so placing a pooled label sets it
    // outright.
    EXPECT_NEAR(Vector3::Distance(anim->transform().localScale(), {0.8f, 0.8f, 1.0f}), 0.0f, 1e-6f);
}

TEST_F(GoldManagerTest, UnsubscribesWhenDestroyed) {
    auto& bus = EventBusController::I().ConcreteBus();
    // The count is taken relative to what was there before, because other objects may listen to
    // the same event.
    const std::size_t before = bus.SubscriptionCount<GameSetReadyEvent>();
    GoldManager& manager = CreateManager();
    EXPECT_EQ(bus.SubscriptionCount<GameSetReadyEvent>(), before + 1);
    Engine::World::DestroyImmediate(&manager.gameObject());
    EXPECT_EQ(bus.SubscriptionCount<GameSetReadyEvent>(), before);
}
