#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "buildings/buildings_limit_manager.h"
#include "buildings/castle.h"
#include "content/harness/battle_sandbox.h"
#include "content/harness/sandbox_fixture.h"
#include "content/prefabs/battle_prefabs.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/build_cancel_event.h"
#include "core/events_bus/events/building_placed_event.h"
#include "core/events_bus/events/castle_build_event.h"
#include "core/state/app_state_controller.h"
#include "data/base_building_config.h"
#include "engine/render/camera.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/screen.h"
#include "engine/input/scripted_input_source.h"
#include "engine/core/time.h"
#include "player/building_upgrade_ability.h"
#include "player/camera_mover.h"
#include "player/cursor_builder.h"
#include "player/gold_manager.h"
#include "player/user_controller.h"
#include "progression/user_progress_controller.h"
#include "progression/warleaders_config_loader.h"
#include "player/game_ui_behavior.h"
#include "player/game_ui_building_button.h"
#include "units/unit.h"

namespace Torvane::Testing {

/// The real battle sandbox with the shipped assets and templates, the user's side fed by a
/// scripted input source, both castles standing and the match started. Everything a person
/// does goes through `source`; the fixture only looks.
class BattleSandboxScenario : public SandboxFixture {
protected:
    static constexpr int kSeed = 20261223;

    void SetUp() override {
        SandboxFixture::SetUp();
        Engine::Random::InitState(kSeed);
        Content::RegisterBattlePrefabs();

        // The player's progress: the start buildings and units, and three more buildings
        // opened, so the bar has a tower and a barrel too.
        progress.Innitialize(Warleaders::WarleadersConfigLoader::LoadShipped());
        for (Config::BuildingType type :
             {Config::BuildingType::MageTower, Config::BuildingType::GoldBarrel})
            progress.GiveUserBuilding({type});
        Core::State::AppStateController::I()->GlobalManagerHolder().AddManager(&progress);

        source = std::make_shared<Engine::ScriptedInputSource>();
        source->SetMouseAsTouch(true);  // as the desktop front end reports the mouse
        Engine::Input::SetSource(source);

        scene = Content::BattleSandbox::Build();
        ASSERT_NE(scene.userController, nullptr);
        Step(1);

        auto& bus = Core::EventsBus::EventBusController::I().Bus();
        bus.Subscribe<Core::EventsBus::Events::BuildingPlacedEvent>(
            Engine::Delegate<void(const Core::EventsBus::Events::BuildingPlacedEvent&)>(
                [this](const Core::EventsBus::Events::BuildingPlacedEvent& e) {
                    placed.push_back(e.behavior);
                    placedAt.push_back(Engine::Time::time());
                }));
        bus.Subscribe<Core::EventsBus::Events::BuildCancelEvent>(
            Engine::Delegate<void(const Core::EventsBus::Events::BuildCancelEvent&)>(
                [this](const Core::EventsBus::Events::BuildCancelEvent&) { ++cancels; }));
        bus.Subscribe<Core::EventsBus::Events::UnitSpawnedEvent>(
            Engine::Delegate<void(const Core::EventsBus::Events::UnitSpawnedEvent&)>(
                [this](const Core::EventsBus::Events::UnitSpawnedEvent& e) {
                    spawnedAt.push_back(Engine::Time::time());
                    spawnedFrom.push_back(e.Unit->transform().position());
                }));

        // What the match does: the interface and the user's castle, the computer's castle,
        // then the user's abilities.
        scene.userController->Init(*userSet, {&BuildingAsset("Tent"), &BuildingAsset("MageTower"),
                                              &BuildingAsset("GoldBarrel")});
        botCastle = Content::BattleSandbox::CreateCastle(Torvane::Race::Immortals, Torvane::Team::Team2, BotCastleStats());
        ASSERT_NE(botCastle, nullptr);
        ASSERT_NE(scene.userController->gameUI.Get(), nullptr);
        scene.userController->gameUI->Show();
        scene.userController->StartGame();
        Step(3);  // the build buttons show their buildings at the end of a frame
        for (Castle* castle : Engine::World::FindObjectsOfType<Castle>())
            if (castle->Team() == Torvane::Team::Team1) userCastle = castle;
        ASSERT_NE(userCastle, nullptr);
        ASSERT_EQ(Bar().size(), 3u);
    }

    void TearDown() override {
        Engine::Input::SetSource(nullptr);
        SandboxFixture::TearDown();
    }

    /// The computer's castle falls sooner than the user's, so a battle ends in minutes.
    static Warleaders::WarleaderStats BotCastleStats() {
        Warleaders::WarleaderStats stats = CastleStats();
        stats.CastleHP = 1500;
        return stats;
    }

    const std::vector<std::pair<Engine::Ref<GameUI::BuildingButton>, Config::BaseBuildingConfig*>>& Bar() const {
        return scene.userController->gameUI->BuildingButtons();
    }

    /// The screen centre of the bar's button for `asset`.
    Engine::Vector2 ButtonOf(const std::string& asset) const {
        for (const auto& [button, config] : Bar())
            if (config->assetName() == asset && button.Get()) return CenterOf(*button.Get());
        ADD_FAILURE() << "no build button for " << asset;
        return {};
    }

    static Engine::Vector2 CenterOf(Engine::Component& widget) {
        return static_cast<Engine::RectTransform&>(widget.transform()).GetWorldRect().center();
    }

    Engine::Vector2 ScreenOf(Engine::Vector3 world) const {
        const Engine::Vector3 p = scene.camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    /// Plays the queued input, then a few frames more for the end-of-frame placement.
    void Run(int extraFrames = 3) {
        while (!source->idle()) Step(1);
        Step(extraFrames);
    }

    void SetUserGold(int amount) {
        scene.goldManager->MakeGoldChange(amount - scene.goldManager->UserGoldAmount(), Torvane::Team::Team1);
    }

    /// What the computer's side does to build: the factory makes the building, the side
    /// pays, it is counted, moved to its site and placed.
    Building* BotBuilds(const std::string& asset, int site) {
        Config::BaseBuildingConfig& config = BuildingAsset(asset);
        auto* building = config.CreateAs<Building>();
        if (!building || !building->Behavior()) return nullptr;
        scene.goldManager->MakeGoldChange(-config.cost, Torvane::Team::Team2);
        scene.buildingLimit->AddBuilding(Torvane::Team::Team2);
        BuildingBehavior& behavior = *building->Behavior();
        behavior.MoveTo(Content::SandboxLayout::BuildingSite(Torvane::Team::Team2, site) +
                        Engine::Vector3{0, behavior.OffsetY(), 0});
        behavior.Place(Torvane::Team::Team2);
        return building;
    }

    Warleaders::UserProgressController progress;
    std::shared_ptr<Engine::ScriptedInputSource> source;
    Content::BattleSandboxScene scene;
    Castle* userCastle = nullptr;
    Castle* botCastle = nullptr;
    std::vector<BuildingBehavior*> placed;
    std::vector<float> placedAt;
    std::vector<float> spawnedAt;
    std::vector<Engine::Vector3> spawnedFrom;  // where each unit appeared
    int cancels = 0;
};

}  // namespace Torvane::Testing
