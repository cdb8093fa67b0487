#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/harness/arena_scene.h"
#include "content/harness/battle_sandbox.h"
#include "content/looks/clip_bank.h"
#include "content/prefabs/building_prefabs.h"
#include "content/scenes/scenes.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/base_building_config.h"
#include "engine/core/debug.h"
#include "engine/core/delegate.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/world.h"
#include "data/base_castle_config.h"
#include "match/game_assets.h"
#include "match/game_context.h"
#include "data/game_set.h"
#include "data/player_game_set.h"
#include "data/warleader.h"
#include "data/warleader_stats.h"
#include "units/unit.h"
#include "support/game_fixture.h"
#include "support/paths.h"

namespace Torvane::Testing {

class SandboxState : public Core::State::AppState {
public:
    const char* Name() const override { return "SandboxState"; }
};

/// The shipped assets with every kind bound and the duel's unit statistics, every battle and
/// building template registered, a state with the audio manager, and the log captured from
/// the start, so a test can ask whether anything went wrong.
class SandboxFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        log = std::make_unique<Engine::LogCapture>();
        Engine::PrefabRegistry::Clear();
        ASSERT_TRUE(Content::PrepareGameData(SourceDir() / "assets"));
        Content::RegisterBuildingPrefabs();
        ASSERT_TRUE(Content::ArenaScene::ApplyDuelUnitStats());
        Engine::GameObject& app = Engine::World::CreateGameObject("AppState");
        app.AddComponent<Core::State::AppStateController>();
        Engine::GameObject& audio = Engine::World::CreateGameObject("AudioManager");
        audio.transform().SetParent(&app.transform(), false);
        Content::ClipBank::AddAudioManager(audio);
        Core::State::AppStateController::I()->ChangeState(std::make_unique<SandboxState>());
        // The match's sides: the user plays the Kingdom, the computer the Immortals.
        userSet = std::make_shared<PlayerGameSet>(Torvane::Race::Kingdom, CastleOf(Torvane::Race::Kingdom),
                                                  std::make_shared<Warleaders::Warleader>(CastleStats()));
        botSet = std::make_shared<PlayerGameSet>(Torvane::Race::Immortals, CastleOf(Torvane::Race::Immortals),
                                                 std::make_shared<Warleaders::Warleader>(CastleStats()));
        Engine::World::CreateGameObject("GameContext")
            .AddComponent<GameContext>()
            .SetGameSet(Core::Data::GameSet(userSet, botSet));
        Core::EventsBus::EventBusController::I().Bus().Subscribe<Core::EventsBus::Events::UnitSpawnedEvent>(
            Engine::Delegate<void(const Core::EventsBus::Events::UnitSpawnedEvent&)>(
                [this](const Core::EventsBus::Events::UnitSpawnedEvent& e) { spawned.push_back(e.Unit); }));
    }

    void TearDown() override {
        log.reset();
        GameFixture::TearDown();
        Engine::PrefabRegistry::Clear();
    }

    static Warleaders::WarleaderStats CastleStats() {
        Warleaders::WarleaderStats stats;
        stats.CastleHP = 4000;
        stats.CastleDamage = 40;
        stats.CastleAttackDistance = 12;
        stats.CastleAttackSpeed = 1.0f;
        stats.MoneyGainSpeed = 5;
        stats.StartGold = 500;
        return stats;
    }

    static const CastleConfig* CastleOf(Torvane::Race race) {
        for (CastleConfig* config : GameAssets::I().All<CastleConfig>())
            if (config->race == race) return config;
        return nullptr;
    }

    static Config::BaseBuildingConfig& BuildingAsset(const std::string& name) {
        Config::BaseBuildingConfig* config = GameAssets::I().Find<Config::BaseBuildingConfig>(name);
        if (!config) throw std::logic_error("SandboxFixture: no building asset " + name);
        return *config;
    }

    static std::vector<Config::BaseBuildingConfig*> AllBuildings() {
        return GameAssets::I().All<Config::BaseBuildingConfig>();
    }

    /// Errors logged so far, one per line, less the notes of the game context and the battle
    /// interface that the launch scene's objects (scene manager, warleaders, progress) are
    /// missing: these tests make the battle, not the launch scene.
    std::string LoggedErrors() const {
        std::string text;
        for (const std::string& error : log->Errors())
            if (error.rfind("GameContext:", 0) != 0 && error.find("in the global registry") == std::string::npos)
                text += error + "\n";
        return text;
    }

    std::unique_ptr<Engine::LogCapture> log;
    std::shared_ptr<PlayerGameSet> userSet;
    std::shared_ptr<PlayerGameSet> botSet;
    std::vector<Unit*> spawned;
};

}  // namespace Torvane::Testing
