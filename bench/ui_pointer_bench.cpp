// The battle interface under a moving pointer: the build bar with three buttons and the open
// upgrade panel, as in the battle UI bench, with the mouse sweeping over the screen a few
// pixels each frame (as the autoplayer's finger does), so the event system hit-tests the
// overlay every frame and enters and leaves the buttons it crosses. After warm-up a frame
// must not touch the heap.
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
#include "engine/input.h"
#include "engine/input_source.h"
#include "engine/screen.h"
#include "engine/player_prefs.h"
#include "engine/world.h"
#include "player/gold_manager.h"
#include "progression/user_progress_controller.h"
#include "progression/warleaders_config_loader.h"
#include "support/allocation_counter.h"
#include "ui/building_upgrade_panel.h"
#include "ui/game_ui_behavior.h"

namespace {

using namespace Torvane;

constexpr float kDt = 1.0f / 60.0f;

// A mouse the bench moves by hand: no queue, so polling allocates nothing.
class SweepingMouse : public Engine::InputSource {
public:
    Engine::Vector2 position;
    void Poll(Engine::InputSnapshot& out) override { out.mousePosition = position; }
};

struct BattleState : Core::State::AppState {
    const char* Name() const override { return "BattleState"; }
};

std::unique_ptr<Config::BaseBuildingConfig> MakeBuilding(const char* name, Config::BuildingType type, int cost) {
    auto config = std::make_unique<Config::BaseBuildingConfig>();
    config->SetAssetIdentity(name, "BaseBuildingConfig");
    config->buildingName = name;
    config->buildingType = type;
    config->cost = cost;
    return config;
}

void Reset() {
    Engine::Engine::Reset();
    Core::Pool::I().Clear();
    Core::EventsBus::EventBusController::I().Clear();
    Core::State::AppStateController::ResetInstance();
}

void BM_BattleUIPointerFrames(benchmark::State& state) {
    Engine::Debug::SetEcho(false);
    // The user's progress is stored: keep it out of the real data folder.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "torvane_ui_pointer_bench";
    std::filesystem::remove_all(data);
    Engine::Application::SetPersistentDataPath(data.string());
    Reset();

    auto& controller =
        Engine::World::CreateGameObject("AppStateController").AddComponent<Core::State::AppStateController>();
    controller.ChangeState(std::make_unique<BattleState>());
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

    auto mouse = std::make_shared<SweepingMouse>();
    Engine::Input::SetSource(mouse);
    int frame = 0;
    auto runFrame = [&] {
        // Rows 40 pixels apart from the bottom, 7 pixels a frame along each.
        const int width = Engine::Screen::width();
        const int step = frame * 7;
        mouse->position = {static_cast<float>(step % width), static_cast<float>((step / width * 40) % Engine::Screen::height())};
        gold.MakeGoldChange((frame++ % 2 == 0) ? 150 : -150, Team::Team1);  // 0 and 150: every tint flips
        panel->UpdateBuildAvailability(gold.UserGoldAmount());
        Engine::Engine::Frame(kDt);
    };
    gold.MakeGoldChange(-gold.UserGoldAmount(), Team::Team1);
    for (int i = 0; i < 120; ++i) runFrame();

    const std::size_t before = Bench::HeapAllocations();
    for (auto _ : state) runFrame();
    const std::size_t allocations = Bench::HeapAllocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    Reset();
    Engine::PlayerPrefs::Close();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_BattleUIPointerFrames);

}  // namespace

BENCHMARK_MAIN();
