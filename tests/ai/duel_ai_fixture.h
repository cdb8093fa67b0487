#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/bot_build_point.h"
#include "ai/game_ai_controller.h"
#include "buildings/building_fixture.h"
#include "buildings/building_markup_cost_manager.h"
#include "buildings/castle.h"
#include "units/castles_pos_provider.h"
#include "core/events_bus/events/castle_build_event.h"
#include "core/pref_keys.h"
#include "data/base_castle_config.h"
#include "engine/physics/box_collider.h"
#include "engine/storage/player_prefs.h"
#include "engine/core/random.h"
#include "data/player_game_set.h"
#include "progression/test_warleaders.h"

namespace Torvane::Testing {

/// A duel's computer side: the building fixture's battle (gold, limits, audio, a building
/// template whose configuration has a chain of two upgrades costing 120 and 180), a mark-up
/// manager, the castle places, a castle template, both warleaders, four building
/// configurations per race and an opponent made from a template with its build points as
/// children. The opponent's own income is off unless a test sets it.
class DuelAIFixture : public BuildingFixture {
protected:
    static constexpr const char* kControllerPrefab = "DuelAI/Controller";
    static constexpr const char* kCastlePrefab = "DuelAI/Castle";
    static constexpr float kDecisionDt = 0.1f;
    static constexpr Engine::Vector3 kBotCastlePos{0.0f, 0.0f, 100.0f};

    void SetUp() override {
        BuildingFixture::SetUp();
        markup = &Engine::World::CreateGameObject("Markup").AddComponent<BuildingMarkupCostManager>();

        Engine::GameObject& places = Engine::World::CreateGameObject("CastlesPos");
        auto& provider = places.AddComponent<CastlesPosProvider>();
        provider.userCastlePos = &Child(places, "User", {0, 0, -100}).transform();
        provider.botCastlePos = &Child(places, "Bot", kBotCastlePos).transform();

        RegisterTestCastle(kCastlePrefab, castleConfig, "ImmortalsCastle");

        const char* immortals[] = {"Graveyard", "SpiritTower", "AxeBarrack", "AltarOfDarkness"};
        const char* kingdom[] = {"Tent", "GryphonAviary", "AltarOfKings", "BallistaAngar"};
        for (int i = 0; i < 4; ++i) {
            immortalsConfigs[i] = MakeConfig(immortals[i], Race::Immortals, 100 + 50 * i);
            kingdomConfigs[i] = MakeConfig(kingdom[i], Race::Kingdom, 100 + 50 * i);
        }
        castleBuilds.clear();
        Core::EventsBus::EventBusController::I().Bus().Subscribe<Events::CastleBuildEvent>(
            Engine::Delegate<void(const Events::CastleBuildEvent&)>(
                [this](const Events::CastleBuildEvent& e) { castleBuilds.push_back(e.castle); }));
    }

    Config::BaseBuildingConfig MakeConfig(const std::string& name, Race race, int cost) const {
        Config::BaseBuildingConfig made = config;
        made.SetAssetIdentity(name, "BarracksConfig");
        made.buildingName = name;
        made.race = race;
        made.cost = cost;
        return made;
    }

    std::vector<Config::BaseBuildingConfig*> Immortals(int count = 4) {
        std::vector<Config::BaseBuildingConfig*> list;
        for (int i = 0; i < count; ++i) list.push_back(&immortalsConfigs[i]);
        return list;
    }
    std::vector<Config::BaseBuildingConfig*> Kingdom() {
        return {&kingdomConfigs[0], &kingdomConfigs[1], &kingdomConfigs[2], &kingdomConfigs[3]};
    }

    /// Every Immortals building costs `cost`, so it does not matter which one is drawn.
    void SameCost(int cost) {
        for (auto& c : immortalsConfigs) c.cost = cost;
    }

    /// Stores the player's rank score the opponent reads when it is created.
    static void SetRank(int score) { Engine::PlayerPrefs::SetInt(Core::PrefKeys::PlayerScore, score); }

    /// The opponent from its template with `points` build points, 10 apart along x; `tune`
    /// sets its editor fields before it wakes.
    GameAIController& MakeAI(int points = 6, std::function<void(GameAIController&)> tune = {}) {
        // A template per opponent: a prefab name is registered once.
        const std::string prefab = kControllerPrefab + std::to_string(++controllersMade);
        Engine::PrefabRegistry::Register(
            Engine::Prefab(prefab, [this, points, tune](Engine::GameObject& root) {
                auto& made = root.AddComponent<GameAIController>();
                made.allienceBuildings = Kingdom();
                made.immortalsBuildings = Immortals(3);
                made.warleadersConfig = warleaders;
                made.botMoneyGainStrategies = {{0, 100, 0}};
                made.startDelay = 1.0f;
                made.startBuildingUpgradeChance = 0.0f;
                made.maxBuildingStashDelta = 40.0f;
                made.moneyGainDelay = 1.0f;
                for (int i = 0; i < points; ++i)
                    Child(root, "Point" + std::to_string(i), PointPosition(i)).AddComponent<BotBuildPoint>();
                if (tune) tune(made);
            }));
        ai = Engine::World::Instantiate(*Engine::PrefabRegistry::Find(prefab)).GetComponent<GameAIController>();
        return *ai;
    }

    static Engine::Vector3 PointPosition(int i) { return {10.0f * static_cast<float>(i), 0.0f, 50.0f}; }

    /// Init with an Immortals game set, then one frame.
    void InitAI(Race race = Race::Immortals) {
        botSet = std::make_unique<PlayerGameSet>(race, &castleConfig, nullptr);
        ai->Init(*botSet);
        Step(1, kDecisionDt);
    }

    /// Runs frames of kDecisionDt until the frame in which the opponent decides, that one
    /// included; `beforeDecision` runs just before that frame.
    void StepToDecision(const std::function<void()>& beforeDecision = {}) {
        for (int i = 0; i < 100000; ++i) {
            const bool decides = ai->DecisionTimer() - kDecisionDt <= 0.0f;
            if (decides && beforeDecision) beforeDecision();
            Step(1, kDecisionDt);
            if (decides) return;
        }
        throw std::logic_error("DuelAIFixture: the opponent never decided");
    }

    /// Decisions until `count` buildings stand (gold is topped up before each).
    void BuildUpTo(int count) {
        for (int guard = 0; ai->BuildingsCount() < count; ++guard) {
            if (guard > 1000) throw std::logic_error("DuelAIFixture: the opponent does not build");
            gold->SetBotGoldAmount(10000);
            StepToDecision();
        }
    }

    Building* BuildingAt(int point) const { return ai->BuildPoints()[static_cast<std::size_t>(point)]->CurrentBuilding(); }

    int TakenPoints() const {
        int taken = 0;
        for (BotBuildPoint* point : ai->BuildPoints()) taken += point->WasTaken() ? 1 : 0;
        return taken;
    }

    /// Upgrades made on the standing buildings (a placed building is at level 1).
    int SumOfUpgrades() const {
        int sum = 0;
        for (BotBuildPoint* point : ai->BuildPoints())
            if (point->WasTaken() && point->CurrentBuilding()) sum += point->CurrentBuilding()->Lvl() - 1;
        return sum;
    }

    std::shared_ptr<const Warleaders::WarleadersConfig> warleaders = MakeWarleadersConfig();
    CastleConfig castleConfig;
    Config::BaseBuildingConfig immortalsConfigs[4];
    Config::BaseBuildingConfig kingdomConfigs[4];
    BuildingMarkupCostManager* markup = nullptr;
    GameAIController* ai = nullptr;
    int controllersMade = 0;
    std::unique_ptr<PlayerGameSet> botSet;
    std::vector<Castle*> castleBuilds;
};

}  // namespace Torvane::Testing
