/*
 * Takes complete buildings through their life: placing, taking damage, upgrading, earning,
 * freezing, selecting, selling and destruction. The fixture makes them from a three-level test
 * config and records placements, upgrades, destructions and deselections, which the tests compare
 * with the building's own state. Gold, building limits and the event bus are shared by the
 * buildings of a test, so the tests set gold before reading it. Changes such as switching off
 * happen inside the call, while sinking, removal and trigger contacts need frames run by Step. The
 * last tests run a fully wired building while watching the log, and build one from the shipped
 * assets.
 */
#include "buildings/building.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "buildings/building_fixture.h"
#include "buildings/building_select.h"
#include "buildings/events/building_chosen_event.h"
#include "core/events_bus/events/building_clicked_event.h"
#include "engine/math/color.h"
#include "engine/physics/sphere_collider.h"
#include "engine/core/time.h"
#include "match/game_assets.h"
#include "support/paths.h"

namespace Torvane {
namespace {

using Testing::BuildingFixture;

class BuildingTest : public BuildingFixture {};

/// What a castle is to a building being placed: a target of type Castle.
class FakeCastle : public Engine::Behaviour, public IDamageable {
public:
    // This is also the side of the building held over the castle in the placement test, so the
    // castle blocks as a castle and not as an enemy.
    Torvane::Team Team() const override { return Torvane::Team::Team1; }
    IAffectable* Affectable() override { return nullptr; }
    float MaxHp() const override { return 1.0f; }
    float HP() const override { return 1.0f; }
    bool Alive() const override { return true; }
    TargetType Type() const override { return TargetType::Castle; }
    Engine::Transform& ViewTransform() override { return transform(); }
    void TakeDamage(float) override {}
};

TEST_F(BuildingTest, InitMakesALevelOneBuildingAtFullHealth) {
    Building& building = MakeBuilding();
    EXPECT_EQ(building.Lvl(), 1);
    EXPECT_EQ(building.Config(), &config);
    EXPECT_EQ(building.CurrentLevelConfig().Config.Level, 1);
    EXPECT_EQ(building.stats->Hp(), 100);
    EXPECT_EQ(building.stats->MaxHp(), 100);
    EXPECT_TRUE(building.IsStanding());
    EXPECT_EQ(LabelOf(building).level, 1);
    EXPECT_EQ(LabelOf(building).maxLevel, 3);
    // The building hands out the same target object that the fixture finds on it, so pointers
    // obtained either way can be compared.
    EXPECT_EQ(building.Damageable(), &TargetOf(building));
    EXPECT_EQ(building.GoldManager(), gold);
}

TEST_F(BuildingTest, AsATargetItIsABuildingOfItsBehavioursSide) {
    Building& building = MakeBuilding(Team::Team2);
    IDamageable& target = TargetOf(building);
    EXPECT_EQ(target.Team(), Team::Team2);
    EXPECT_EQ(target.Type(), TargetType::Building);
    EXPECT_EQ(target.Affectable(), nullptr);
    EXPECT_EQ(target.MaxHp(), 100.0f);
    EXPECT_EQ(&target.ViewTransform(), &building.transform());
    target.TakeDamage(30.0f);
    EXPECT_EQ(target.HP(), 70.0f);
    EXPECT_TRUE(target.Alive());
}

// Damage is cut to whole points before it is subtracted: 100 - 2 = 98 for 2.9, while 0.5 becomes 0
// and cannot bring down a building with 1 point left.
TEST_F(BuildingTest, FractionsOfDamageAreCutOff) {
    Building& building = MakeBuilding();
    TargetOf(building).TakeDamage(2.9f);
    EXPECT_EQ(building.stats->Hp(), 98);
    building.stats->hp = 1;
    TargetOf(building).TakeDamage(0.5f);
    EXPECT_EQ(building.stats->Hp(), 1);
    EXPECT_TRUE(building.IsStanding());
}

TEST_F(BuildingTest, TwoFatalHitsInOneFrameDestroyItOnce) {
    Building& building = MakeBuilding();
    // Two buildings are counted by hand because MakeBuilding does not touch the limits. One
    // destruction must leave 1; if the second hit ran the destruction again, the count would drop
    // further.
    limits->AddBuilding(Team::Team1);
    limits->AddBuilding(Team::Team1);
    int onDestroyed = 0;
    building.OnDestroyed.Subscribe(Engine::Delegate<void()>([&] { ++onDestroyed; }));
    TargetOf(building).TakeDamage(100.0f);
    TargetOf(building).TakeDamage(100.0f);
    EXPECT_EQ(destroyed, std::vector<Building*>{&building});
    EXPECT_EQ(onDestroyed, 1);
    EXPECT_EQ(deselects, 1);
    EXPECT_EQ(limits->BuildingsCount(Team::Team1), 1);
    // The second hit is still subtracted, 100 - 100 - 100 = -100, so what happens once is the
    // destruction and not the loss of health.
    EXPECT_EQ(building.stats->Hp(), -100);
    EXPECT_FALSE(TargetOf(building).Alive());
}

TEST_F(BuildingTest, DestructionSwitchesItOffAndSinksItForThreeSecondsBeforeRemoval) {
    Building& building = MakeBuilding(Team::Team1, {4, 0, 0});
    limits->AddBuilding(Team::Team1);
    building.Select();
    // The handle can be asked whether the building still exists, which the plain reference cannot
    // once the building is removed.
    Engine::Ref<Building> ref(&building);
    building.Destroy();
    // These checks come before the first Step, so they cover what Destroy does within the call:
    // the building stops colliding, being selected and showing its displays, though its object
    // still exists.
    EXPECT_FALSE(building.IsStanding());
    EXPECT_FALSE(building.col->enabled());
    EXPECT_FALSE(building.Selected());
    EXPECT_FALSE(building.selectCircle->activeSelf());
    EXPECT_FALSE(building.healthBar->gameObject().activeSelf());
    EXPECT_FALSE(LabelOf(building).gameObject().activeSelf());
    EXPECT_FALSE(LabelOf(building).shown);
    EXPECT_TRUE(building.destroySource->isPlaying());
    EXPECT_EQ(limits->BuildingsCount(Team::Team1), 0);

    Step(90, 1.0f / 60.0f);  // 1.5 s: half way down
    ASSERT_TRUE(ref.IsAlive());
    EXPECT_NEAR(building.transform().position().y, -1.5f, 0.05f);
    EXPECT_FLOAT_EQ(building.transform().position().x, 4.0f);
    // Together with the 90 frames before, this makes 190 frames, about 3.17 s, just past the three
    // seconds of sinking.
    Step(100, 1.0f / 60.0f);
    EXPECT_FALSE(ref.IsAlive());
}

// The second call comes while the building is still sinking, so its object exists but it no longer
// stands, and no second destruction is announced.
TEST_F(BuildingTest, DestroyingADestroyedBuildingDoesNothing) {
    Building& building = MakeBuilding();
    building.Destroy();
    building.Destroy();
    EXPECT_EQ(destroyed.size(), 1u);
}

// A sale after a number of upgrades. The refund is the full amount for the level reached, not an
// addition to the refunds of lower levels.
struct SaleCase {
    Team owner;
    int upgrades;
    int refund;
};

class BuildingSaleTest : public BuildingFixture, public ::testing::WithParamInterface<SaleCase> {};

TEST_P(BuildingSaleTest, TheCurrentLevelsRefundAlwaysGoesToTheUser) {
    const SaleCase c = GetParam();
    SetUserGold(1000);
    // The computer gets a different amount from the user, so a refund paid to the wrong side would
    // show in one of the two balances.
    gold->SetBotGoldAmount(500);
    Building& building = MakeBuilding(c.owner);
    // Index 0 picks the first upgrade offered by the current level. These upgrades take no gold
    // from either side, which is why the final balance is exactly 1000 plus the refund.
    for (int i = 0; i < c.upgrades; ++i) building.UpgradeBuilding(0, c.owner);
    building.SellBuilding();
    EXPECT_FALSE(building.IsStanding());
    EXPECT_EQ(gold->UserGoldAmount(), 1000 + c.refund);
    EXPECT_EQ(gold->BotGoldAmount(), 500);
    EXPECT_TRUE(Playing(AudioName::SellBuilding));
}

// Level one refunds 50, level two 135 and level three 225. For the computer's building with one
// upgrade the user ends with 1000 + 135 = 1135 and the computer keeps 500.
INSTANTIATE_TEST_SUITE_P(Levels, BuildingSaleTest,
                         ::testing::Values(SaleCase{Team::Team1, 0, 50}, SaleCase{Team::Team1, 1, 135},
                                           SaleCase{Team::Team2, 1, 135}, SaleCase{Team::Team2, 2, 225}));

TEST_F(BuildingTest, ABuildingThatNoLongerStandsIsNotSoldAgain) {
    SetUserGold(0);
    Building& sold = MakeBuilding();
    // The first sale pays the level-one refund of 50 and ends the building's standing; the second
    // call finds it no longer standing and pays nothing.
    sold.SellBuilding();
    sold.SellBuilding();
    EXPECT_EQ(gold->UserGoldAmount(), 50);

    Building& ruined = MakeBuilding();
    // A building brought down by damage counts as gone in the same way as a sold one, so its sale
    // leaves the 50 from before unchanged.
    TargetOf(ruined).TakeDamage(1000.0f);
    ruined.SellBuilding();
    EXPECT_EQ(gold->UserGoldAmount(), 50);
}

TEST_F(BuildingTest, AnUpgradeMovesOneLevelUpAndHealsToTheNewMaximum) {
    Building& building = MakeBuilding();
    // Health is down to 10 before the upgrade. The result is the new maximum of 200, not 10 plus
    // the 100 points gained in the maximum.
    TargetOf(building).TakeDamage(90.0f);
    ASSERT_TRUE(building.UpgradeBuilding(0));
    EXPECT_EQ(building.Lvl(), 2);
    EXPECT_EQ(building.CurrentLevelConfig().Config.Level, 2);
    EXPECT_EQ(building.stats->Hp(), 200);
    EXPECT_EQ(building.stats->MaxHp(), 200);
    EXPECT_EQ(upgraded, std::vector<Building*>{&building});
    EXPECT_EQ(building.Behavior()->Filters().at(0)->meshName(), "Sphere");
    EXPECT_EQ(LabelOf(building).level, 2);
    EXPECT_EQ(LabelOf(building).maxLevel, 3);
    EXPECT_EQ(SpawnOf(building).SpawnDelay(), 3.0f);
    EXPECT_TRUE(Playing(AudioName::BuildingUpgrade));
}

// At the top level the call without a team reports failure by returning false, whereas the call
// for Team2 in the next test throws.
TEST_F(BuildingTest, TheUserCannotUpgradePastTheTopLevel) {
    Building& building = MakeBuilding();
    ASSERT_TRUE(building.UpgradeBuilding(0));
    ASSERT_TRUE(building.UpgradeBuilding(0));
    // The damage shows that a refused upgrade does not heal: level three has 300 points, and 300 -
    // 10 = 290 remain after the refusal.
    TargetOf(building).TakeDamage(10.0f);
    EXPECT_FALSE(building.UpgradeBuilding(0));
    EXPECT_EQ(building.Lvl(), 3);
    EXPECT_EQ(building.stats->Hp(), 290);
    EXPECT_EQ(upgraded.size(), 2u);
}

TEST_F(BuildingTest, AnIndexThatNamesNoUpgradeIsRefusedBeforeAnythingChanges) {
    Building& building = MakeBuilding(Team::Team2);
    // Level one offers a single upgrade, so 1 is just past the end and -1 just before the start.
    // Both are rejected before the level moves.
    EXPECT_THROW(building.UpgradeBuilding(1, Team::Team2), std::invalid_argument);
    EXPECT_THROW(building.UpgradeBuilding(-1, Team::Team2), std::invalid_argument);
    EXPECT_EQ(building.Lvl(), 1);
    building.UpgradeBuilding(0, Team::Team2);
    building.UpgradeBuilding(0, Team::Team2);
    // After two upgrades the building is at level three, which has no further nodes, so even index
    // 0 is out of range.
    EXPECT_THROW(building.UpgradeBuilding(0, Team::Team2), std::invalid_argument);
    EXPECT_EQ(building.Lvl(), 3);
    EXPECT_EQ(upgraded.size(), 2u);
}

TEST_F(BuildingTest, TheArrowShowsOnceTheUserCanPayTheNextLevel) {
    // The next level costs 120 gold, so 119 is one short and 120 is just enough.
    SetUserGold(119);
    Building& building = MakeBuilding();
    EXPECT_FALSE(ArrowOf(building).shown);
    SetUserGold(120);
    EXPECT_TRUE(ArrowOf(building).shown);
    building.BlockUpdate(true);
    // Gold is changed after each BlockUpdate call because a gold change makes the arrow refresh. A
    // blocked building hides the arrow even with 500 gold, far above the price.
    SetUserGold(500);
    EXPECT_FALSE(ArrowOf(building).shown);
    building.BlockUpdate(false);
    SetUserGold(501);
    EXPECT_TRUE(ArrowOf(building).shown);
}

TEST_F(BuildingTest, TheArrowIgnoresUnavailableLevelsAndTheComputersBuildings) {
    SetUserGold(1000);
    // The flag is cleared on the first upgrade before the building is made, so 1000 gold is ample
    // and the hidden arrow is due to the flag alone.
    config.levelUpgradesTree.Nodes[0].Config.UpdateAvialable = false;
    Building& locked = MakeBuilding();
    EXPECT_FALSE(ArrowOf(locked).shown);
    // Making the level available again leaves the owner as the one reason for the enemy's arrow to
    // stay hidden.
    config.levelUpgradesTree.Nodes[0].Config.UpdateAvialable = true;
    Building& enemy = MakeBuilding(Team::Team2);
    SetUserGold(1001);
    EXPECT_FALSE(ArrowOf(enemy).shown);
    EXPECT_EQ(ArrowOf(enemy).calls, 1);  // only when placed: gold changes refresh the user's buildings
}

TEST_F(BuildingTest, ADestroyedBuildingNoLongerFollowsTheUsersGold) {
    SetUserGold(0);
    Building& building = MakeBuilding();
    building.Destroy();
    // The count is taken after Destroy, so a refresh during destruction would not matter; what
    // must not happen is one caused by the later gold change.
    const int calls = ArrowOf(building).calls;
    SetUserGold(1000);
    EXPECT_EQ(ArrowOf(building).calls, calls);
}

// The half turn gives a yaw of 180 degrees, and the prefab's two shadow objects trade places so
// that the reversed one is shown.
TEST_F(BuildingTest, PlacingForTheComputerTurnsItAroundAndSwapsTheShadows) {
    Building& building = MakeBuilding(Team::Team2);
    BuildingBehavior& behavior = *building.Behavior();
    EXPECT_TRUE(behavior.IsPlaced());
    EXPECT_EQ(behavior.Team(), Team::Team2);
    EXPECT_EQ(building.gameObject().layer(), 12);
    EXPECT_NEAR(building.transform().eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_FALSE(behavior.shadow->activeSelf());
    EXPECT_TRUE(behavior.reversedShadow->activeSelf());
    // Once placed, the collider is solid and no longer a trigger, and the avoidance component is
    // switched on, so units have to go around the building.
    EXPECT_FALSE(behavior.col->isTrigger());
    EXPECT_TRUE(building.GetComponent<Engine::LocalAvoidance>()->enabled());
    EXPECT_EQ(placed, std::vector<BuildingBehavior*>{&behavior});
}

TEST_F(BuildingTest, PlacingForTheUserKeepsItsFacingAndClearsTheHighlight) {
    // The last argument leaves the building unplaced, as while it is held in the cursor; avoidance
    // is therefore still off and Place is called by the test.
    Building& building = MakeBuilding(Team::Team1, {}, false);
    BuildingBehavior& behavior = *building.Behavior();
    EXPECT_FALSE(building.GetComponent<Engine::LocalAvoidance>()->enabled());
    behavior.HighlightCanBePlaced(false);
    EXPECT_EQ(behavior.renderers[0]->material().color(), Engine::Color(1, 0, 0, 0));
    behavior.HighlightCanBePlaced(true);
    EXPECT_EQ(behavior.renderers[0]->material().color(), Engine::Color(0, 1, 0, 0.5f));
    behavior.Place(Team::Team1);
    // Placing must reset the colour to white, or the green tint of the last highlight would stay
    // on the finished building.
    EXPECT_EQ(behavior.renderers[0]->material().color(), Engine::Color::white());
    EXPECT_EQ(building.gameObject().layer(), 11);
    EXPECT_NEAR(building.transform().eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_TRUE(behavior.shadow->activeSelf());
    EXPECT_FALSE(behavior.reversedShadow->activeSelf());
    ASSERT_EQ(behavior.Filters().size(), 1u);
    EXPECT_EQ(behavior.Filters()[0], building.GetComponent<Engine::MeshFilter>());
}

TEST_F(BuildingTest, PlacingOnTopOfUnitsMovesThemToTheSpawnPoint) {
    Unit& a = Spawn(soldier, Team::Team1);
    Unit& b = Spawn(soldier, Team::Team2);
    // One unit walks and the other stands, because placing treats their agents differently.
    AgentOf(b).stopped = true;
    a.transform().SetPosition({10.5f, 0, 0});
    b.transform().SetPosition({9.5f, 0, 0.5f});
    Building& building = MakeBuilding(Team::Team1, {10, 0, 0}, false);
    Step(3);  // a trigger pass sees the units on the site
    // Both units are counted as contacts, yet placing is still allowed: units are moved away and
    // do not block the site.
    EXPECT_EQ(building.Behavior()->CollisionCount(), 2u);
    EXPECT_TRUE(building.Behavior()->CanBePlaced());
    // The counters are read just before Place so that only the switching done by placing is
    // compared, not what happened to the agents since they spawned.
    const int aDisables = AgentOf(a).disables, bDisables = AgentOf(b).disables;
    const int aEnables = AgentOf(a).enables;
    building.Behavior()->Place(Team::Team1);
    const Engine::Vector3 spawnPoint = building.SpawnPoint()->position();
    EXPECT_EQ(a.transform().position(), spawnPoint);
    EXPECT_EQ(b.transform().position(), spawnPoint);
    // The walking unit's crowd body is seated again; a standing one follows its transform.
    EXPECT_EQ(AgentOf(a).disables, aDisables + 1);
    EXPECT_EQ(AgentOf(a).enables, aEnables + 1);
    EXPECT_EQ(AgentOf(b).disables, bDisables);
}

TEST_F(BuildingTest, ABuildingCannotBePlacedOverAnotherBuildingOrACastle) {
    MakeBuilding(Team::Team1, {0, 0, 0});
    // One unit away from the placed building, the held one overlaps it. Contacts are gathered by
    // trigger passes, so each change of position needs frames before CanBePlaced is asked.
    Building& held = MakeBuilding(Team::Team1, {1, 0, 0}, false);
    Step(3);
    EXPECT_FALSE(held.Behavior()->CanBePlaced());
    held.Behavior()->MoveTo({20, 0, 0});
    Step(3);
    EXPECT_TRUE(held.Behavior()->CanBePlaced());

    // A castle is any target of type Castle; the ground ("Map") never counts.
    Engine::GameObject& castle = Engine::World::CreateGameObject("Castle");
    castle.transform().SetPosition({20, 0, 1});
    castle.AddComponent<Engine::SphereCollider>();
    castle.AddComponent<FakeCastle>();
    Engine::GameObject& ground = Engine::World::CreateGameObject("Ground");
    ground.tag = "Map";
    ground.transform().SetPosition({20, -0.5f, 0});
    // The slab is centred at y = -0.5 and is 1 thick, so its top lies at y = 0 and touches the
    // held building. The count of 1 below is the castle alone.
    ground.AddComponent<Engine::BoxCollider>().SetSize({100, 1, 100});
    Step(3);
    EXPECT_EQ(held.Behavior()->CollisionCount(), 1u);
    EXPECT_FALSE(held.Behavior()->CanBePlaced());
    // Destroying a castle in contact must also take it off the list of contacts, or the site would
    // remain blocked.
    Engine::World::Destroy(castle);
    Step(3);
    EXPECT_TRUE(held.Behavior()->CanBePlaced());
}

TEST_F(BuildingTest, ANewBuildingShowsNoHealthBarUntilFirstDamaged) {
    Building& building = MakeBuilding();
    BuildingHealthBar& bar = *building.healthBar;
    EXPECT_FALSE(bar.canvas->enabled());
    TargetOf(building).TakeDamage(25.0f);
    EXPECT_TRUE(bar.canvas->enabled());
    // The fill is current over maximum health: (100 - 25) / 100 = 0.75. After the upgrade both are
    // 200, which gives 1.
    EXPECT_FLOAT_EQ(bar.progressBar->fillAmount(), 0.75f);
    building.UpgradeBuilding(0);
    EXPECT_FLOAT_EQ(bar.progressBar->fillAmount(), 1.0f);
}

// Here no damage comes first, so the upgrade by itself must switch the canvas on.
TEST_F(BuildingTest, AnUpgradeAloneShowsTheHealthBar) {
    Building& building = MakeBuilding();
    building.UpgradeBuilding(0);
    EXPECT_TRUE(building.healthBar->canvas->enabled());
}

TEST_F(BuildingTest, EveryIncomeTickPaysTheCurrentLevelToItsSide) {
    SetUserGold(0);
    gold->SetBotGoldAmount(0);
    Building& mine = MakeBuilding(Team::Team1);
    Building& theirs = MakeBuilding(Team::Team2, {10, 0, 0});
    EarnTick();
    EXPECT_EQ(gold->UserGoldAmount(), 8);
    EXPECT_EQ(gold->BotGoldAmount(), 8);
    // The upgrade goes through with 8 gold in hand, though the next level costs 120, and takes
    // nothing: UpgradeBuilding does not charge the price itself.
    mine.UpgradeBuilding(0);
    theirs.UpgradeBuilding(0, Team::Team2);
    theirs.UpgradeBuilding(0, Team::Team2);
    EarnTick();
    // Income follows the level at the time of the tick. The user has 8 + 9 = 17 after one upgrade,
    // the computer 8 + 10 = 18 after two.
    EXPECT_EQ(gold->UserGoldAmount(), 17);
    EXPECT_EQ(gold->BotGoldAmount(), 18);
}

// The building exists but has not been placed, and an income tick passes it by.
TEST_F(BuildingTest, ABuildingInTheCursorEarnsNothing) {
    SetUserGold(0);
    MakeBuilding(Team::Team1, {}, false);
    EarnTick();
    EXPECT_EQ(gold->UserGoldAmount(), 0);
}

TEST_F(BuildingTest, ADestroyedBuildingEarnsWhileItSinksAndNothingAfterwards) {
    SetUserGold(0);
    Building& building = MakeBuilding();
    building.Destroy();
    EarnTick();
    EXPECT_EQ(gold->UserGoldAmount(), 8);
    // 200 frames at 60 per second are about 3.33 s, enough for the sinking to end and the object
    // to be removed; the next tick then adds nothing to the 8.
    Step(200, 1.0f / 60.0f);
    EarnTick();
    EXPECT_EQ(gold->UserGoldAmount(), 8);
}

TEST_F(BuildingTest, ASecondFreezeReplacesTheFirstStopEffect) {
    Building& building = MakeBuilding();
    auto& first = Engine::World::CreateGameObject("Freeze1").AddComponent<Testing::FakeStopAffect>();
    auto& second = Engine::World::CreateGameObject("Freeze2").AddComponent<Testing::FakeStopAffect>();
    Engine::Ref<Testing::FakeStopAffect> firstRef(&first), secondRef(&second);
    first.Attach(building);
    EXPECT_TRUE(building.SpawnBlocked());
    EXPECT_EQ(building.AffectorCount(), 1u);
    second.Attach(building);
    // The replaced effect is gone after a frame. The affector count is 1 before and after, so the
    // handles are needed to tell which of the two is left.
    Step(1);
    EXPECT_FALSE(firstRef.IsAlive());
    EXPECT_TRUE(secondRef.IsAlive());
    EXPECT_EQ(building.AffectorCount(), 1u);
    // Unfreeze removes the stop effect that is still attached, and with it the block on spawning.
    building.Unfreeze();
    Step(1);
    EXPECT_FALSE(secondRef.IsAlive());
    EXPECT_EQ(building.AffectorCount(), 0u);
    EXPECT_FALSE(building.SpawnBlocked());
}

TEST_F(BuildingTest, OtherAffectorsSurviveAFreeze) {
    Building& building = MakeBuilding();
    // The arrow serves here as an affector that is not a stop effect; freezing and unfreezing must
    // leave it on the list until it is removed by name.
    auto& other = Engine::World::CreateGameObject("Other").AddComponent<Testing::RecordingArrow>();
    building.AddAffector(other);
    building.Freeze();
    building.Unfreeze();
    EXPECT_EQ(building.AffectorCount(), 1u);
    building.RemoveAffector(other);
    EXPECT_EQ(building.AffectorCount(), 0u);
}

TEST_F(BuildingTest, ClicksSelectOneBuildingAtATime) {
    // The selecting component has to exist before the first click is published, since it turns
    // clicks into selections.
    Engine::World::CreateGameObject("Select").AddComponent<BuildingSelect>();
    Building& a = MakeBuilding(Team::Team1, {0, 0, 0});
    Building& b = MakeBuilding(Team::Team1, {10, 0, 0});
    auto& bus = Core::EventsBus::EventBusController::I().Bus();
    bus.Publish(Testing::Events::BuildingClickedEvent(*a.Behavior()));
    EXPECT_TRUE(a.Selected());
    EXPECT_TRUE(a.selectCircle->activeSelf());
    bus.Publish(Testing::Events::BuildingClickedEvent(*b.Behavior()));
    EXPECT_FALSE(a.Selected());
    EXPECT_FALSE(a.selectCircle->activeSelf());
    EXPECT_TRUE(b.Selected());
    bus.Publish(Testing::Events::BuildingDeselectedEvent());
    EXPECT_FALSE(b.Selected());
    EXPECT_FALSE(b.selectCircle->activeSelf());
}

TEST_F(BuildingTest, TheDestructionOfTheSelectedBuildingDeselectsIt) {
    auto& select = Engine::World::CreateGameObject("Select").AddComponent<BuildingSelect>();
    Building& a = MakeBuilding();
    Core::EventsBus::EventBusController::I().Bus().Publish(Testing::Events::BuildingClickedEvent(*a.Behavior()));
    EXPECT_EQ(select.SelectedBuilding(), a.Behavior());
    a.Destroy();
    EXPECT_FALSE(a.Selected());
    // 200 frames last longer than the three seconds of sinking, so the building is removed here
    // and must not be used below.
    Step(200);
    EXPECT_EQ(select.SelectedBuilding(), nullptr);
    // There is no check after this event: the test passes if deselecting with nothing selected
    // does no harm.
    Core::EventsBus::EventBusController::I().Bus().Publish(Testing::Events::BuildingDeselectedEvent());
}

TEST_F(BuildingTest, ABuildingWithoutLabelArrowOrShadowsStillWorks) {
    // The prefab has no producer, shadows, label or arrow, so the calls below must cope with
    // missing parts. It is made the template before the building is created.
    RegisterBuildingPrefab({.producer = false, .shadows = false, .label = false, .arrow = false}, "Bare");
    config.templatePrefab = "Bare";
    SetUserGold(1000);
    Building& building = MakeBuilding(Team::Team2);
    EXPECT_EQ(building.Spawn(), nullptr);
    EXPECT_EQ(building.UpgradeArrow(), nullptr);
    EXPECT_TRUE(building.UpgradeBuilding(0, Team::Team2));
    building.Freeze();
    // Without a producer there is no spawning to block, so freezing leaves this false.
    EXPECT_FALSE(building.SpawnBlocked());
    building.SellBuilding();
    // One upgrade brings the level-two refund: 1000 + 135 = 1135, paid to the user although the
    // building is the computer's.
    EXPECT_EQ(gold->UserGoldAmount(), 1135);
}

// GetBehavior creates a building on each call, so a caller that needs the same one again must keep
// the returned pointer.
TEST_F(BuildingTest, TheChosenEventMakesANewBuildingAtEveryCall) {
    Testing::Events::BuildingChosenEvent chosen(config);
    BuildingBehavior* first = chosen.GetBehavior();
    BuildingBehavior* second = chosen.GetBehavior();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Building()->Lvl(), 1);
    EXPECT_FALSE(first->IsPlaced());
}

}  // namespace
}  // namespace Torvane

namespace Torvane {
namespace {

TEST_F(BuildingTest, AWholeLifeOfAWiredBuildingLogsNoError) {
    // The capture starts before the building is made, so errors logged while it is set up count
    // too.
    Engine::LogCapture log;
    SetUserGold(500);
    Building& building = MakeBuilding(Team::Team2);
    Step(40, 0.0625f);  // a unit or two
    TargetOf(building).TakeDamage(20.0f);
    building.UpgradeBuilding(0, Team::Team2);
    auto& freeze = Engine::World::CreateGameObject("Freeze").AddComponent<Testing::FakeStopAffect>();
    freeze.Attach(building);
    building.Unfreeze();
    EarnTick();  // the computer's buildings show no gold label
    building.SellBuilding();
    // 60 frames of 0.0625 s make 3.75 s, which covers the whole sinking and the removal, so errors
    // from those are caught as well.
    Step(60, 0.0625f);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    EXPECT_FALSE(spawned.empty());
}

}  // namespace
}  // namespace Torvane

namespace Torvane {
namespace {

TEST_F(BuildingTest, TheShippedTentsTreeGivesItsLevelsHitPointsAndRefunds) {
    ASSERT_TRUE(GameAssets::Load(Testing::SourceDir() / "assets"));
    const auto* tent = GameAssets::I().Get<Config::BaseBuildingConfig>("Tent");
    ASSERT_NE(tent, nullptr);
    // The shipped levels replace those of the test config, but its prefab stays, so the fixture's
    // helpers still find their parts. This must come before the building is made.
    config.levelUpgradesTree = tent->LevelUgradeTree();
    SetUserGold(0);
    Building& building = MakeBuilding(Team::Team2);
    EXPECT_EQ(LabelOf(building).maxLevel, 5);
    EXPECT_EQ(building.stats->MaxHp(), 600);
    int levels = 1;
    while (!building.CurrentLevelConfig().Nodes.empty()) levels += building.UpgradeBuilding(0, Team::Team2) ? 1 : 0;
    // The loop climbs through the first upgrade of each level until none is left. It starts at 1
    // for the level the building begins with, so the total can be compared with the config's own
    // maximum.
    EXPECT_EQ(levels, tent->GetMaxLevels());
    EXPECT_EQ(building.stats->Hp(), building.CurrentLevelConfig().Config.MaxHp);
    building.SellBuilding();
    // No frame has run since the sale, so the building still exists and its level can be read.
    EXPECT_EQ(gold->UserGoldAmount(), building.CurrentLevelConfig().Config.SumForSale);
}

}  // namespace
}  // namespace Torvane
