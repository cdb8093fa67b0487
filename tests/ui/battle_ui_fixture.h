/*
 * Builds a small battle scene that interface tests can drive by pointer and observe through the
 * event bus. SetUp creates the state controller first, then the context with both sides' sets, the
 * managers, the scripted input and the building configs, and subscribes to the bus last. A test
 * then calls Press, Release or Tap on a rect; each puts a pointer change into the scripted source
 * and steps the game so the interface can react. Building choices published on the bus end up in
 * the chosen list, which tests can compare with the configs held here.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "buildings/events/building_chosen_event.h"
#include "core/scene_manager.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/base_building_config.h"
#include "engine/core/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/input/scripted_input_source.h"
#include "engine/core/world.h"
#include "match/game_context.h"
#include "data/game_set.h"
#include "data/player_game_set.h"
#include "player/gold_manager.h"
#include "progression/user_progress_controller.h"
#include "data/warleader.h"
#include "data/warleader_stats.h"
#include "progression/warleaders_config_loader.h"
#include "support/game_fixture.h"

namespace Torvane::Testing {

/// A battle as its interface sees it: a battle state, a game context whose user set has a
/// warleader with kStartGold, a gold manager, the user's progress (the start buildings Tent,
/// GryphonAviary, Graveyard, SpiritTower and AxeBarrack are opened) and the scene manager
/// in the global registry, a scripted pointer, and three buildings (Tent, GryphonAviary and
/// the locked AltarOfKings). Records every BuildingChosenEvent.
class BattleUIFixture : public GameFixture {
protected:
    struct BattleState : Core::State::AppState {
        const char* Name() const override { return "BattleState"; }
    };

    // Given to both sides through the shared stats. The three building costs of 100, 150 and 200
    // each fit into it alone; 100 + 200 uses it up exactly, and 150 + 200 = 350 goes over.
    static constexpr int kStartGold = 300;

    void SetUp() override {
        GameFixture::SetUp();
        controller = &Engine::World::CreateGameObject("AppStateController")
                          .AddComponent<Core::State::AppStateController>();
        controller->ChangeState(std::make_unique<BattleState>());
        context = &Engine::World::CreateGameObject("GameContext").AddComponent<GameContext>();
        Warleaders::WarleaderStats stats;
        stats.StartGold = kStartGold;
        context->SetGameSet(Core::Data::GameSet(SideSet(Race::Kingdom, stats), SideSet(Race::Immortals, stats)));
        gold = &Engine::World::CreateGameObject("GoldManager").AddComponent<GoldManager>();
        sceneManager = &Engine::World::CreateGameObject("SceneManager").AddComponent<SceneManager>();

        // Progress is initialised from the loaded warleader configs before it is registered, so
        // whoever finds it through the holder does not meet it empty.
        progress.Innitialize(Warleaders::WarleadersConfigLoader::LoadShipped());
        // The holder is given the address of a fixture member, so progress has to stay a member
        // that lives as long as the battle does, not a local of SetUp.
        controller->GlobalManagerHolder().AddManager(&progress);

        input = std::make_shared<Engine::ScriptedInputSource>();
        // Input and the fixture share one source, which is how the button changes made in Press
        // and Release reach the engine.
        Engine::Input::SetSource(input);

        tent = MakeBuilding("Tent", Config::BuildingType::Tent, 100);
        aviary = MakeBuilding("GryphonAviary", Config::BuildingType::GryphonAviary, 150);
        altar = MakeBuilding("AltarOfKings", Config::BuildingType::AltarOfKings, 200);

        Core::EventsBus::EventBusController::I().Bus().Subscribe<Core::EventsBus::Events::BuildingChosenEvent>(
            Engine::Delegate<void(const Core::EventsBus::Events::BuildingChosenEvent&)>(
                this, [this](const Core::EventsBus::Events::BuildingChosenEvent& e) {
                    // Stores the config's address, not a copy, so a test can check identity
                    // against tent, aviary or altar. Choices published before this subscription
                    // are not recorded.
                    chosen.push_back(e.buildingConfig);
                }));
    }

    static std::shared_ptr<PlayerGameSet> SideSet(Race race, const Warleaders::WarleaderStats& stats) {
        // Each call makes its own warleader from the stats, so the two sides start equal but do
        // not share one object.
        return std::make_shared<PlayerGameSet>(race, nullptr, std::make_shared<Warleaders::Warleader>(stats));
    }

    static std::unique_ptr<Config::BaseBuildingConfig> MakeBuilding(const std::string& name, Config::BuildingType type,
                                                                    int cost) {
        auto config = std::make_unique<Config::BaseBuildingConfig>();
        config->SetAssetIdentity(name, "BaseBuildingConfig");
        config->buildingName = name;
        config->buildingType = type;
        config->cost = cost;
        return config;
    }

    static Engine::Vector2 CenterOf(const Engine::RectTransform& rect) { return rect.GetWorldRect().center(); }

    /// Presses the primary button over `rect` and runs the frame.
    void Press(const Engine::RectTransform& rect) {
        // The rect's centre is worked out at the moment of the press, so an element that has moved
        // since the last frame is hit where it stands now.
        input->MouseDown(0, CenterOf(rect));
        Step();
    }
    /// Releases the primary button where it is and runs the frame.
    void Release() {
        input->MouseUp(0);
        Step();
    }
    void Tap(const Engine::RectTransform& rect) {
        // Press and Release each step once, so the button goes down and comes up in separate
        // frames and a tap takes two steps in all.
        Press(rect);
        Release();
    }

    Core::State::AppStateController* controller = nullptr;
    GameContext* context = nullptr;
    GoldManager* gold = nullptr;
    SceneManager* sceneManager = nullptr;
    Warleaders::UserProgressController progress;
    std::shared_ptr<Engine::ScriptedInputSource> input;
    std::unique_ptr<Config::BaseBuildingConfig> tent;
    std::unique_ptr<Config::BaseBuildingConfig> aviary;
    std::unique_ptr<Config::BaseBuildingConfig> altar;
    // In order of arrival, with repeats kept. The pointers stay valid only while the configs above
    // are alive.
    std::vector<const Config::BaseBuildingConfig*> chosen;
};

}  // namespace Torvane::Testing
