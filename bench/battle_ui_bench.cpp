// The battle interface during a battle: the build bar with three buttons whose tint follows
// the user's gold, the open upgrade panel refreshed against the gold every frame (as the
// upgrade ability does), and the gold label. The gold swings around the prices so every
// tint flips. The second bench adds a mouse sweeping over the screen a few pixels each frame
// (as the autoplayer's finger does), so the event system hit-tests the overlay every frame
// and enters and leaves the buttons it crosses. After warm-up a frame must not touch the heap.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/prefabs/battle_ui_prefab.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/pool.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/base_building_config.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/input_source.h"
#include "engine/storage/player_prefs.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "player/gold_manager.h"
#include "progression/user_progress_controller.h"
#include "progression/warleaders_config_loader.h"
#include "support/bench_game.h"
#include "support/frame_allocations.h"
#include "ui/building_upgrade_panel.h"
#include "player/game_ui_behavior.h"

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

// A mouse the bench moves by hand: no queue, so polling allocates nothing.
class SweepingMouse : public Engine::InputSource {
public:
    Engine::Vector2 position;
    void Poll(Engine::InputSnapshot& out) override { out.mousePosition = position; }
};

// The build bar with three buttons and the open upgrade panel, in a battle state of their own.
class BattleUiRig {
public:
    BattleUiRig() {
        Engine::Debug::SetEcho(false);
        // The user's progress is stored: keep it out of the real data folder.
        std::filesystem::remove_all(data_);
        Engine::Application::SetPersistentDataPath(data_.string());
        Bench::ResetGame();

        auto& controller = Bench::EnterState("BattleState");
        progress_.Innitialize(Warleaders::WarleadersConfigLoader::LoadShipped());
        controller.GlobalManagerHolder().AddManager(&progress_);
        gold_ = &Engine::World::CreateGameObject("GoldManager").AddComponent<GoldManager>();

        Engine::GameObject& root = Engine::World::Instantiate(Content::BattleUIPrefab::Create());
        auto* ui = root.GetComponent<GameUI::GameUIBehavior>();
        ui->Init({tent_.get(), aviary_.get(), graveyard_.get()});
        ui->Show();

        panel_ = root.GetComponentInChildren<UI::BuildingUpgradePanel>(true);
        UI::BuildingUpgradePanel::UpgradesViewModel model;
        for (int cost : {120, 180}) {
            UI::BuildingUpgradePanel::BuildingUpgradeViewModel upgrade;
            upgrade.UpgradeNode.Config.Cost = cost;
            upgrade.Available = true;
            model.Upgrades.push_back(upgrade);
        }
        panel_->Init(model);
        panel_->Show();
        gold_->MakeGoldChange(-gold_->UserGoldAmount(), Team::Team1);
    }
    ~BattleUiRig() {
        Bench::ResetGame();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(data_);
    }

    // One battle frame: the gold swings between 0 and 150, so every tint flips.
    void Frame() {
        gold_->MakeGoldChange((frame_++ % 2 == 0) ? 150 : -150, Team::Team1);
        panel_->UpdateBuildAvailability(gold_->UserGoldAmount());
        Engine::Engine::Frame(kDt);
    }
    int frame() const { return frame_; }

private:
    std::filesystem::path data_ = std::filesystem::temp_directory_path() / "torvane_battle_ui_bench";
    Warleaders::UserProgressController progress_;
    std::unique_ptr<Config::BaseBuildingConfig> tent_ = MakeBuilding("Tent", Config::BuildingType::Tent, 100);
    std::unique_ptr<Config::BaseBuildingConfig> aviary_ =
        MakeBuilding("GryphonAviary", Config::BuildingType::GryphonAviary, 150);
    std::unique_ptr<Config::BaseBuildingConfig> graveyard_ =
        MakeBuilding("Graveyard", Config::BuildingType::Graveyard, 200);
    GoldManager* gold_ = nullptr;
    UI::BuildingUpgradePanel* panel_ = nullptr;
    int frame_ = 0;
};

void BM_BattleUIFrames(benchmark::State& state) {
    BattleUiRig rig;
    auto runFrame = [&] { rig.Frame(); };
    for (int i = 0; i < 120; ++i) runFrame();
    Bench::MeasureFrames(state, runFrame);
}
BENCHMARK(BM_BattleUIFrames);

void BM_BattleUIPointerFrames(benchmark::State& state) {
    BattleUiRig rig;
    auto mouse = std::make_shared<SweepingMouse>();
    Engine::Input::SetSource(mouse);
    auto runFrame = [&] {
        // Rows 40 pixels apart from the bottom, 7 pixels a frame along each.
        const int width = Engine::Screen::width();
        const int step = rig.frame() * 7;
        mouse->position = {static_cast<float>(step % width),
                           static_cast<float>((step / width * 40) % Engine::Screen::height())};
        rig.Frame();
    };
    for (int i = 0; i < 120; ++i) runFrame();
    Bench::MeasureFrames(state, runFrame);
}
BENCHMARK(BM_BattleUIPointerFrames);

}  // namespace

BENCHMARK_MAIN();
