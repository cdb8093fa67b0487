// The battle interface during a battle: the build bar with three buttons whose tint follows
// the user's gold, the open upgrade panel refreshed against the gold every frame (as the
// upgrade ability does), and the gold label. The gold swings around the prices so every
// tint flips. After warm-up a frame must not touch the heap.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/battle_ui_prefab.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/pool.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/base_building_config.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/world.h"
#include "player/gold_manager.h"
#include "progression/user_progress_controller.h"
#include "progression/warleaders_config_loader.h"
#include "support/bench_game.h"
#include "support/frame_allocations.h"
#include "ui/building_upgrade_panel.h"
#include "ui/game_ui_behavior.h"

namespace {

using namespace Torvane;

constexpr float kDt = 1.0f / 60.0f;

std::unique_ptr<Config::BaseBuildingConfig> MakeBuilding(const char* name, Config::BuildingType type, int cost) {
    auto config = std::make_unique<Config::BaseBuildingConfig>();
    config->SetAssetIdentity(name, "BaseBuildingConfig");
    config->buildingName = name;
    config->buildingType = type;
    config->cost = cost;
    return config;
}

void BM_BattleUIFrames(benchmark::State& state) {
    Engine::Debug::SetEcho(false);
    // The user's progress is stored: keep it out of the real data folder.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "torvane_battle_ui_bench";
    std::filesystem::remove_all(data);
    Engine::Application::SetPersistentDataPath(data.string());
    Bench::ResetGame();

    auto& controller = Bench::EnterState("BattleState");
    Warleaders::UserProgressController progress;
    progress.Innitialize(Warleaders::WarleadersConfigLoader::LoadShipped());
    controller.GlobalManagerHolder().AddManager(&progress);
    GoldManager& gold = Engine::World::CreateGameObject("GoldManager").AddComponent<GoldManager>();

    auto tent = MakeBuilding("Tent", Config::BuildingType::Tent, 100);
    auto aviary = MakeBuilding("GryphonAviary", Config::BuildingType::GryphonAviary, 150);
    auto graveyard = MakeBuilding("Graveyard", Config::BuildingType::Graveyard, 200);
    Engine::GameObject& root = Engine::World::Instantiate(Content::BattleUIPrefab::Create());
    auto* ui = root.GetComponent<GameUI::GameUIBehavior>();
    ui->Init({tent.get(), aviary.get(), graveyard.get()});
    ui->Show();

    auto* panel = root.GetComponentInChildren<UI::BuildingUpgradePanel>(true);
    UI::BuildingUpgradePanel::UpgradesViewModel model;
    for (int cost : {120, 180}) {
        UI::BuildingUpgradePanel::BuildingUpgradeViewModel upgrade;
        upgrade.UpgradeNode.Config.Cost = cost;
        upgrade.Available = true;
        model.Upgrades.push_back(upgrade);
    }
    panel->Init(model);
    panel->Show();

    int frame = 0;
    auto runFrame = [&] {
        gold.MakeGoldChange((frame++ % 2 == 0) ? 150 : -150, Team::Team1);  // 0 and 150: every tint flips
        panel->UpdateBuildAvailability(gold.UserGoldAmount());
        Engine::Engine::Frame(kDt);
    };
    gold.MakeGoldChange(-gold.UserGoldAmount(), Team::Team1);
    for (int i = 0; i < 120; ++i) runFrame();

    Bench::MeasureFrames(state, runFrame);
    Bench::ResetGame();
    Engine::PlayerPrefs::Close();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_BattleUIFrames);

}  // namespace

BENCHMARK_MAIN();
