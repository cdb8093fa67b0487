/*
 * Prepares the surroundings that a RaceService needs in tests. SetUp creates the state controller
 * first, since the global registry is reached through it, then registers the progress controller
 * and the scene manager and links each race to its castle and building set. MakeService afterwards
 * adds a service that points at the two race configurations, and a test steps the world to let it
 * start.
 */
#pragma once

#include <memory>

#include "core/scene_manager.h"
#include "core/state/app_state_controller.h"
#include "data/base_castle_config.h"
#include "data/building_set.h"
#include "data/race_config.h"
#include "engine/core/world.h"
#include "progression/race_service.h"
#include "progression/test_warleaders.h"
#include "progression/user_progress_controller.h"
#include "support/game_fixture.h"

namespace Torvane::Testing {

/// Both races with their castles and building collections, the progress controller and a
/// scene manager in the global registry, in a plain state.
class RaceFixture : public GameFixture {
protected:
    // Gives the controller a game object to live in, whose lifetime token can go with the
    // registration.
    class ProgressHolder : public Engine::Behaviour {
    public:
        Warleaders::UserProgressController controller;
    };
    class PlainState : public Core::State::AppState {
    public:
        const char* Name() const override { return "PlainState"; }
    };

    void SetUp() override {
        GameFixture::SetUp();
        Engine::World::CreateGameObject("AppState").AddComponent<Core::State::AppStateController>();
        Core::State::AppStateController::I()->ChangeState(std::make_unique<PlainState>());
        auto& global = Core::State::AppStateController::I()->GlobalManagerHolder();
        auto& holder = Engine::World::CreateGameObject("Progress").AddComponent<ProgressHolder>();
        holder.controller.Innitialize(MakeWarleadersConfig());
        // The controller is registered with its holder's token, which ties the entry to the life
        // of the object that contains it.
        global.AddManager(&holder.controller, holder.LifetimeToken());
        progress = &holder.controller;
        scenes = &Engine::World::CreateGameObject("Scenes").AddComponent<SceneManager>();
        global.AddManager(scenes);

        MakeRace(kingdom, kingdomCastle, kingdomSet, "Kingdom", Race::Kingdom);
        MakeRace(immortals, immortalsCastle, immortalsSet, "Immortals", Race::Immortals);
    }

    // The configurations are assigned after AddComponent, so work that depends on them has to wait
    // for the caller's next Step.
    RaceService& MakeService() {
        auto& service = Engine::World::CreateGameObject("RaceService").AddComponent<RaceService>();
        service.allinceRaceConfig = &kingdom;
        service.immortalRaceConfig = &immortals;
        return service;
    }

    std::shared_ptr<Warleaders::Warleader> WarleaderOf(Warleaders::WarleaderId id) const {
        return progress->GetUserWarleader(id);
    }

    // Services and asset references keep the addresses of these members, so they must not be moved
    // or replaced while a service is in use.
    RaceConfig kingdom;
    RaceConfig immortals;
    CastleConfig kingdomCastle;
    CastleConfig immortalsCastle;
    BuildingSet kingdomSet;
    BuildingSet immortalsSet;
    Warleaders::UserProgressController* progress = nullptr;
    SceneManager* scenes = nullptr;

private:
    static void MakeRace(RaceConfig& race, CastleConfig& castle, BuildingSet& set, const char* name, Race value) {
        castle.SetAssetIdentity(std::string(name) + "Castle", "CastleConfig");
        set.SetAssetIdentity(std::string(name) + "Buildings", "BuildingSet");
        race.SetAssetIdentity(name, "RaceConfig");
        // This name is what the service stores as the last race, so it must stay "Kingdom" for
        // that race to be found again.
        race.raceName = name;
        race.race = value;
        race.castle = Engine::AssetRef<CastleConfig>(&castle);
        race.globalBuildingSet = Engine::AssetRef<BuildingSet>(&set);
    }
};

}  // namespace Torvane::Testing
