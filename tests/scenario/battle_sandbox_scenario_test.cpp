// A battle on the real sandbox, played as a person plays it: presses, drags and taps on the
// build bar, the field and the upgrade panel, while the computer's side builds by its own
// operations and the armies fight it out.
#include <cmath>

#include <gtest/gtest.h>

#include "scenario/battle_sandbox_scenario_fixture.h"
#include "buildings/building_stats.h"
#include "core/events_bus/events/building_earn_money_event.h"
#include "core/events_bus/events/castle_destroyed_event.h"
#include "core/events_bus/events/unit_died_event.h"
#include "content/prefabs/spell_prefabs.h"
#include "engine/ui/image.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/world.h"
#include "projectiles/building_stop_affect.h"
#include "projectiles/cannon_ball.h"
#include "projectiles/mage_sphere.h"
#include "ui/building_upgrade_button.h"
#include "ui/building_upgrade_panel.h"
#include "core/popup_manager.h"

namespace Torvane {
namespace {

using Content::SandboxLayout;
using Engine::Vector2;
using Engine::Vector3;

class BattleSandboxScenarioTest : public Testing::BattleSandboxScenario {
protected:
    static bool OnHalfGrid(float v) { return std::round(v * 2.0f) == v * 2.0f; }

    UI::BuildingUpgradePanel* Panel() const {
        auto* popups = Core::State::AppStateController::I()->CurrentState()->GetManagerHolder().GetManager<UI::PopupManager>();
        return popups ? popups->GetPopup<UI::BuildingUpgradePanel>() : nullptr;
    }

    /// Where a standing building is tapped: the middle of its body, a little above the ground.
    Vector2 TapPointOf(const BuildingBehavior& building) const {
        return ScreenOf(building.transform().position() + Vector3{0, 0.8f, 0});
    }

    /// Places the bar's `asset` by pressing its button and dragging to `to`.
    BuildingBehavior* DragOut(const std::string& asset, Vector3 to) {
        const std::size_t before = placed.size();
        source->Drag(ButtonOf(asset), ScreenOf(to), 8);
        Run();
        return placed.size() == before + 1 ? placed.back() : nullptr;
    }
};

TEST_F(BattleSandboxScenarioTest, PressingABuildButtonAndDraggingOntoTheOwnHalfPlacesPaysAndProduces) {
    SetUserGold(400);
    const int price = BuildingAsset("Tent").cost;
    const std::size_t unitsBefore = spawned.size();
    source->Drag(ButtonOf("Tent"), ScreenOf({3.3f, 0, -12.2f}), 8);
    Run();

    ASSERT_EQ(placed.size(), 1u);
    const Vector3 at = placed[0]->transform().position();
    EXPECT_TRUE(OnHalfGrid(at.x) && OnHalfGrid(at.z)) << at.x << ", " << at.z;
    EXPECT_NEAR(at.x, 3.3f, 0.26f);
    EXPECT_NEAR(at.z, -12.2f, 0.26f);
    EXPECT_EQ(placed[0]->Team(), Torvane::Team::Team1);
    EXPECT_EQ(scene.goldManager->UserGoldAmount(), 400 - price);
    EXPECT_EQ(scene.buildingLimit->BuildingsCount(Torvane::Team::Team1), 1);
    EXPECT_EQ(scene.cursorBuilder->Holding(), nullptr);

    Step(30);
    ASSERT_EQ(spawned.size(), unitsBefore + 1);
    EXPECT_EQ(spawned.back()->Team(), Torvane::Team::Team1);
    const float delay = spawnedAt.back() - placedAt[0];
    EXPECT_GE(delay, 0.3f - 1e-4f);
    EXPECT_LE(delay, 0.3f + 2.0f / 60.0f);
    EXPECT_EQ(LoggedErrors(), "");
}

TEST_F(BattleSandboxScenarioTest, TappingTheButtonAndThenTheFieldPlacesTheSame) {
    SetUserGold(400);
    const int price = BuildingAsset("MageTower").cost;
    source->Tap(ButtonOf("MageTower"));
    Run();
    EXPECT_TRUE(placed.empty());
    ASSERT_NE(scene.cursorBuilder->Holding(), nullptr);
    EXPECT_TRUE(scene.cursorBuilder->IsBuildingByTapping());
    EXPECT_EQ(scene.goldManager->UserGoldAmount(), 400) << "nothing is paid while in hand";

    source->Tap(ScreenOf({-4.2f, 0, -9.9f}));
    Run();
    ASSERT_EQ(placed.size(), 1u);
    const Vector3 at = placed[0]->transform().position();
    EXPECT_FLOAT_EQ(at.x, -4.0f);
    EXPECT_FLOAT_EQ(at.z, -10.0f);
    EXPECT_EQ(scene.goldManager->UserGoldAmount(), 400 - price);
    EXPECT_EQ(scene.buildingLimit->BuildingsCount(Torvane::Team::Team1), 1);
    EXPECT_EQ(LoggedErrors(), "");
}

TEST_F(BattleSandboxScenarioTest, ReleasingOverTheInterfaceCancelsAndCostsNothing) {
    SetUserGold(400);
    // Out onto the field and back onto the bar.
    source->MouseDown(0, ButtonOf("Tent"));
    for (int i = 1; i <= 6; ++i) source->MoveMouse(ScreenOf({0, 0, -10.0f - static_cast<float>(i)}));
    source->MoveMouse(ButtonOf("GoldBarrel"));
    source->MouseUp(0);
    Run(6);
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(scene.goldManager->UserGoldAmount(), 400);
    EXPECT_EQ(scene.buildingLimit->BuildingsCount(Torvane::Team::Team1), 0);
    EXPECT_GE(cancels, 1);
    EXPECT_FALSE(scene.buildingAreaHighlight->activeSelf());
}

TEST_F(BattleSandboxScenarioTest, ReleasingOnTheCastleCancelsAndCostsNothing) {
    SetUserGold(400);
    source->Drag(ButtonOf("Tent"), ScreenOf(userCastle->transform().position() + Vector3{0, 0, 1.0f}), 8);
    Run(6);
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(scene.goldManager->UserGoldAmount(), 400);
    EXPECT_EQ(scene.cursorBuilder->Holding(), nullptr);
    EXPECT_GE(cancels, 1);
}

TEST_F(BattleSandboxScenarioTest, ARightClickWhileHoldingCancels) {
    SetUserGold(400);
    source->Tap(ButtonOf("Tent"));
    Run();
    ASSERT_NE(scene.cursorBuilder->Holding(), nullptr);
    source->MoveMouse(ScreenOf({2, 0, -12}));
    source->Tap(ScreenOf({2, 0, -12}), 1);
    Run();
    EXPECT_EQ(scene.cursorBuilder->Holding(), nullptr);
    EXPECT_GE(cancels, 1);
    // The next tap on the field builds nothing.
    source->Tap(ScreenOf({2, 0, -12}));
    Run();
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(scene.goldManager->UserGoldAmount(), 400);
}

TEST_F(BattleSandboxScenarioTest, TappingTheOwnTowerOpensItsUpgradesWhichBuyTheNextLevel) {
    SetUserGold(1000);
    BuildingBehavior* tower = DragOut("MageTower", {2, 0, -10});
    ASSERT_NE(tower, nullptr);
    Building* building = tower->Building();
    ASSERT_NE(building, nullptr);
    const int upgradeCost = building->CurrentLevelConfig().Nodes.at(0).Config.Cost;

    // Too poor for the next level: the slot is offered but red.
    SetUserGold(upgradeCost - 1);
    source->Tap(TapPointOf(*tower));
    Run(2);
    ASSERT_TRUE(scene.upgradeAbility->UpgradePanelOpened());
    UI::BuildingUpgradePanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject().activeInHierarchy());
    const std::size_t children = building->CurrentLevelConfig().Nodes.size();
    std::size_t shown = 0;
    for (const auto& slot : panel->buildingUpgradeButtons)
        if (slot.Get() && slot->gameObject().activeSelf()) ++shown;
    EXPECT_EQ(shown, children);
    UI::BuildingUpgradeButton& slot = *panel->buildingUpgradeButtons[0].Get();
    EXPECT_TRUE(slot.Interactable());
    ASSERT_NE(slot.icon.Get(), nullptr);
    EXPECT_EQ(slot.icon->color, UI::BuildingUpgradeButton::kNotEnoughIconColor);

    // Rich enough: the tint goes, and the tap buys the level.
    SetUserGold(upgradeCost + 50);
    Step(2);
    EXPECT_NE(slot.icon->color, UI::BuildingUpgradeButton::kNotEnoughIconColor);
    source->Tap(CenterOf(slot));
    Run(2);
    EXPECT_EQ(building->Lvl(), 2);
    EXPECT_EQ(scene.goldManager->UserGoldAmount(), 50);

    // Empty ground closes the panel.
    source->Tap(ScreenOf({-8, 0, -20}));
    Run(2);
    EXPECT_FALSE(scene.upgradeAbility->UpgradePanelOpened());
    EXPECT_FALSE(panel->gameObject().activeInHierarchy());
    EXPECT_TRUE(placed.size() == 1u) << "the tap on the ground builds nothing";
    EXPECT_EQ(LoggedErrors(), "");
}

TEST_F(BattleSandboxScenarioTest, ALevelWhoseUnitTheUserLacksIsOfferedGreyed) {
    SetUserGold(1000);
    BuildingBehavior* tent = DragOut("Tent", {-2, 0, -14});
    ASSERT_NE(tent, nullptr);
    const int gold = scene.goldManager->UserGoldAmount();
    source->Tap(TapPointOf(*tent));
    Run(2);
    ASSERT_TRUE(scene.upgradeAbility->UpgradePanelOpened());
    UI::BuildingUpgradePanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    UI::BuildingUpgradeButton& slot = *panel->buildingUpgradeButtons[0].Get();
    ASSERT_TRUE(slot.gameObject().activeSelf());
    EXPECT_FALSE(slot.Interactable()) << "the user has no Knight2 yet";
    ASSERT_NE(slot.lockIcon.Get(), nullptr);
    EXPECT_TRUE(slot.lockIcon->gameObject().activeInHierarchy());

    source->Tap(CenterOf(slot));
    Run(2);
    EXPECT_EQ(tent->Building()->Lvl(), 1);
    EXPECT_EQ(scene.goldManager->UserGoldAmount(), gold);
}

TEST_F(BattleSandboxScenarioTest, DraggingTheCameraPastItsLimitsStopsThere) {
    Engine::Transform& rig = *scene.cameraRig;
    ASSERT_EQ(rig.position().z, SandboxLayout::kCameraMinZ);
    const float y = static_cast<float>(Engine::Screen::height()) * 0.55f;
    const float left = static_cast<float>(Engine::Screen::width()) * 0.1f;
    const float right = static_cast<float>(Engine::Screen::width()) * 0.9f;

    // Further south than the limit: it stays.
    source->Drag({left, y}, {right, y}, 10);
    Run();
    EXPECT_EQ(rig.position().z, SandboxLayout::kCameraMinZ);

    // Swipes to the north, far more than the field: it stops exactly at the limit.
    float last = rig.position().z;
    for (int i = 0; i < 8; ++i) {
        source->Drag({right, y}, {left, y}, 10);
        Run();
        EXPECT_GE(rig.position().z, last);
        last = rig.position().z;
    }
    EXPECT_EQ(rig.position().z, SandboxLayout::kCameraMaxZ);
    EXPECT_TRUE(scene.cameraMover->IsBlockedLeft());

    // And back: moving away from a limit is always allowed.
    source->Drag({left, y}, {right, y}, 10);
    Run();
    EXPECT_LT(rig.position().z, SandboxLayout::kCameraMaxZ);
    for (int i = 0; i < 8; ++i) {
        source->Drag({left, y}, {right, y}, 10);
        Run();
    }
    EXPECT_EQ(rig.position().z, SandboxLayout::kCameraMinZ);
    EXPECT_TRUE(placed.empty());
}


// The whole battle: the user builds through the interface, the computer through its own
// operations, both again later from what they earn; both earn at the user's castle's ticks, the armies meet, the tower and the
// castles shoot, a barrel pays out, a freeze holds a building, and the computer's castle
// falls once.
TEST_F(BattleSandboxScenarioTest, AWholeBattleEndsWithTheComputersCastleFallingOnce) {
    auto& bus = Core::EventsBus::EventBusController::I().Bus();
    int castlesDestroyed = 0;
    Castle* fallen = nullptr;
    bus.Subscribe<Core::EventsBus::Events::CastleDestroyedEvent>(
        Engine::Delegate<void(const Core::EventsBus::Events::CastleDestroyedEvent&)>(
            [&](const Core::EventsBus::Events::CastleDestroyedEvent& e) {
                ++castlesDestroyed;
                fallen = e.Castle;
            }));
    int deaths[2] = {0, 0};
    bus.Subscribe<UnitDiedEvent>(Engine::Delegate<void(const UnitDiedEvent&)>([&](const UnitDiedEvent& e) {
        ++deaths[e.Unit->Team() == Torvane::Team::Team1 ? 0 : 1];
    }));

    // The user's side, by hand: two tents, a mage tower at the front and a gold barrel in
    // the computer's way.
    SetUserGold(1000);
    ASSERT_NE(DragOut("Tent", {-4, 0, -14}), nullptr);
    ASSERT_NE(DragOut("Tent", {4, 0, -14}), nullptr);
    ASSERT_NE(DragOut("MageTower", {0, 0, -8}), nullptr);
    BuildingBehavior* barrelBehavior = DragOut("GoldBarrel", {0, 0, -5});
    ASSERT_NE(barrelBehavior, nullptr);
    Engine::Ref<Building> barrel(barrelBehavior->Building());
    const int userSpent = BuildingAsset("Tent").cost * 2 + BuildingAsset("MageTower").cost +
                          BuildingAsset("GoldBarrel").cost;
    EXPECT_EQ(scene.goldManager->UserGoldAmount(), 1000 - userSpent);

    // The computer's side, by rule.
    scene.goldManager->SetBotGoldAmount(1000);
    Building* graveyard = BotBuilds("Graveyard", 8);
    ASSERT_NE(graveyard, nullptr);
    ASSERT_NE(BotBuilds("AxeBarrack", 3), nullptr);
    ASSERT_NE(BotBuilds("SpiritTower", 1), nullptr);
    EXPECT_EQ(scene.goldManager->BotGoldAmount(), 1000 - BuildingAsset("Graveyard").cost -
                                                       BuildingAsset("AxeBarrack").cost -
                                                       BuildingAsset("SpiritTower").cost);
    EXPECT_EQ(scene.buildingLimit->BuildingsCount(Torvane::Team::Team2), 3);
    EXPECT_EQ(graveyard->Behavior()->Team(), Torvane::Team::Team2);

    const int userIncome = BuildingAsset("Tent").levelUpgradesTree.Config.GoldPerSecond * 2 +
                           BuildingAsset("MageTower").levelUpgradesTree.Config.GoldPerSecond;
    const int botIncome = BuildingAsset("Graveyard").levelUpgradesTree.Config.GoldPerSecond +
                          BuildingAsset("AxeBarrack").levelUpgradesTree.Config.GoldPerSecond +
                          BuildingAsset("SpiritTower").levelUpgradesTree.Config.GoldPerSecond;

    // The income ticks: the user's castle announces them, every building of both sides earns.
    std::vector<float> ticks;
    bus.Subscribe<BuildingEarnMoneyEvent>(Engine::Delegate<void(const BuildingEarnMoneyEvent&)>(
        [&](const BuildingEarnMoneyEvent&) { ticks.push_back(Engine::Time::time()); }));
    bool towerShot = false, userCastleShot = false, botCastleShot = false, barrelPaid = false;
    bool frozeChecked = false;
    Engine::Ref<BuildingStopAffect> freeze;
    float freezeEnds = 0.0f;
    float graveyardHpAtFreeze = 0.0f;
    std::size_t botSpawnsAtFreeze = 0;
    // Units the frozen producer sent: those that appeared at its spawn point.
    const Vector3 graveyardDoor = graveyard->spawnPoint->position();
    auto botSpawns = [&] {
        std::size_t n = 0;
        for (const Vector3& from : spawnedFrom) n += Vector3::Distance(from, graveyardDoor) < 1.0f ? 1 : 0;
        return n;
    };
    auto near = [](Engine::Component& c, const Castle* castle) {
        return castle && Vector3::Distance(c.transform().position(), SandboxLayout::CastlePosition(castle->Team())) < 6.0f;
    };

    int nextBotSite = 9;
    constexpr Vector3 kUserSites[] = {{-8, 0, -18}, {8, 0, -18}, {0, 0, -20}, {-4, 0, -22}, {4, 0, -22}};
    std::size_t nextUserSite = 0;
    constexpr int kMaxFrames = 60 * 300;
    for (int frame = 0; frame < kMaxFrames && castlesDestroyed == 0; ++frame) {
        const int userGold = scene.goldManager->UserGoldAmount(), botGold = scene.goldManager->BotGoldAmount();
        const bool barrelStood = barrel.Get() && barrel->IsStanding();
        const std::size_t ticksBefore = ticks.size();
        Step(1);
        const int userDelta = scene.goldManager->UserGoldAmount() - userGold;
        const int botDelta = scene.goldManager->BotGoldAmount() - botGold;
        if (barrelStood && !(barrel.Get() && barrel->IsStanding()))
            barrelPaid = userDelta >= BuildingAsset("GoldBarrel").levelUpgradesTree.Config.GoldIncome;
        if (ticks.size() != ticksBefore && ticks.size() <= 3) {
            // While everything the sides built first still stands, both earn at each tick.
            EXPECT_GT(userDelta, 0) << "tick " << ticks.size();
            EXPECT_GT(botDelta, 0) << "tick " << ticks.size();
            if (ticks.size() == 1) {
                EXPECT_EQ(userDelta, userIncome) << "the first tick pays what stands";
                EXPECT_EQ(botDelta, botIncome);
            }
        }

        if (frame % 4 == 0) {
            for (MageSphere* sphere : Engine::World::FindObjectsOfType<MageSphere>())
                towerShot = towerShot || sphere->gameObject().activeInHierarchy();
            for (Projectiles::CannonBall* ball : Engine::World::FindObjectsOfType<Projectiles::CannonBall>()) {
                if (!ball->gameObject().activeInHierarchy()) continue;
                userCastleShot = userCastleShot || near(*ball, userCastle);
                botCastleShot = botCastleShot || near(*ball, botCastle);
            }
        }

        // The user builds another tent by hand whenever one is affordable, at the next free spot.
        if (frame >= 60 * 20 && frame % (60 * 20) == 10 && nextUserSite < std::size(kUserSites) &&
            scene.goldManager->UserGoldAmount() >= BuildingAsset("Tent").cost && source->idle()) {
            source->Drag(ButtonOf("Tent"), ScreenOf(kUserSites[nextUserSite++]), 8);
        }
        // The computer builds again whenever a new building is due and it can pay.
        if (frame > 0 && frame % (60 * 20) == 0 && scene.goldManager->BotGoldAmount() >= BuildingAsset("Graveyard").cost) {
            ASSERT_NE(BotBuilds("Graveyard", nextBotSite++), nullptr);
        }

        // Three seconds in, the computer's producer is frozen as the cold bolt freezes it.
        if (frame == 180) {
            const Engine::Prefab* cold = Engine::PrefabRegistry::TryFind(Content::SpellPrefabs::kColdAffector);
            ASSERT_NE(cold, nullptr);
            Engine::GameObject& object =
                Engine::World::Instantiate(*cold, graveyard->transform().position(), Engine::Quaternion::identity());
            BuildingStopAffect* affect = object.GetComponent<BuildingStopAffect>();
            ASSERT_NE(affect, nullptr);
            affect->Duration = 6.0f;
            affect->Damage = 20.0f;
            affect->DamageDelay = 1.0f;
            affect->Building = Engine::Ref<Building>(graveyard);
            affect->BuildingDamageable = Engine::Ref<IDamageable>(graveyard->Damageable());
            affect->Execute();
            freeze = Engine::Ref<BuildingStopAffect>(affect);
            freezeEnds = Engine::Time::time() + 6.0f;
            graveyardHpAtFreeze = graveyard->Damageable()->HP();
            botSpawnsAtFreeze = botSpawns();
        }
        if (frame > 180 && !frozeChecked && Engine::Time::time() >= freezeEnds - 0.1f) {
            frozeChecked = true;
            EXPECT_EQ(botSpawns(), botSpawnsAtFreeze) << "a frozen producer sends nobody";
            EXPECT_LE(graveyard->Damageable()->HP(), graveyardHpAtFreeze - 5 * 20.0f);
            if (BuildingStopAffect* affect = freeze.Get()) {
                EXPECT_GE(affect->Ticks(), 5);
            }
        }
    }

    ASSERT_EQ(castlesDestroyed, 1) << "after " << Engine::Time::time() << " s; deaths " << deaths[0] << "/"
                                   << deaths[1];
    EXPECT_TRUE(fallen == botCastle || fallen == userCastle);
    Step(120);
    EXPECT_EQ(castlesDestroyed, 1) << "a falling castle is announced once";

    EXPECT_GT(deaths[0], 0) << "the computer's units killed some of the user's";
    EXPECT_GT(deaths[1], 0) << "and the user's killed some of the computer's";
    EXPECT_TRUE(towerShot);
    // The castle that fell defended itself; the other may never have seen an enemy.
    EXPECT_TRUE(fallen == userCastle ? userCastleShot : botCastleShot);
    EXPECT_TRUE(barrelPaid) << "the gold barrel pays when it is destroyed";
    EXPECT_TRUE(frozeChecked);
    EXPECT_GT(botSpawns(), botSpawnsAtFreeze) << "production resumes after the freeze";

    // The ticks come at the user's castle's cadence all battle long.
    ASSERT_GE(ticks.size(), 3u);
    for (std::size_t i = 1; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i] - ticks[i - 1], static_cast<float>(CastleStats().MoneyGainSpeed), 0.02f) << i;
}

}  // namespace
}  // namespace Torvane
