/*
 * Covers the wiring between the warleaders configuration and the application's start.
 * InstallProgressionServices comes first and sets the hooks in StateServices; the launch objects
 * then use them to create and register a UserProgressController. The tests run this with the
 * shipped configuration, with none, and with one that lacks levels for Warleader1. They check both
 * what gets registered and that a failed start leaves saved progress alone.
 */
#include "progression/progression_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app_dependencies_installer.h"
#include "core/app_launcher.h"
#include "core/state/app_state_controller.h"
#include "core/state/state_services.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/storage/player_prefs.h"
#include "engine/core/world.h"
#include "progression/test_warleaders.h"
#include "progression/user_progress_controller.h"
#include "support/game_fixture.h"

using namespace Torvane;
using namespace Torvane::Warleaders;
using Core::State::AppStateController;
using Core::State::StateServices;
using Engine::PlayerPrefs;

namespace {

class ProgressionServicesTest : public Testing::GameFixture {
protected:
    // The launch objects: the state controller, then the installer, then (optionally) the launcher.
    void BuildLaunchObjects(bool withLauncher = false) {
        Engine::GameObject& app = Engine::World::CreateGameObject("AppStateController");
        app.AddComponent<AppStateController>();
        Engine::World::CreateGameObject("AppDependenciesInstaller").AddComponent<Core::AppDependenciesInstaller>();
        if (withLauncher) Engine::World::CreateGameObject("AppLauncher").AddComponent<Core::AppLauncher>();
        // Callers look at the registry and the current state only after this step, once the new
        // objects have had their turn to start.
        Step();
    }
    // Gives null when no controller is registered, which the tests use to tell that creation
    // failed or that the holder is gone.
    UserProgressController* Registered() const {
        return AppStateController::I()->GlobalManagerHolder().GetManager<UserProgressController>();
    }
};

}  // namespace

TEST_F(ProgressionServicesTest, InstallerRegistersAnInitialisedController) {
    Services::InstallProgressionServices();  // the shipped asset
    BuildLaunchObjects();
    UserProgressController* controller = Registered();
    ASSERT_NE(controller, nullptr);
    auto warleader = controller->GetUserWarleader(WarleaderId::Warleader1);
    ASSERT_NE(warleader, nullptr);
    // Nothing was saved before, so the warleader begins at level 1, and the three keys checked
    // below show that the starting records are stored at once.
    EXPECT_EQ(warleader->Level(), 1);
    EXPECT_EQ(controller->GetUserWarleader(WarleaderId::Warleader2)->Config()->Race, Race::Immortals);
    EXPECT_TRUE(PlayerPrefs::HasKey("user_warleader"));
    EXPECT_TRUE(PlayerPrefs::HasKey("user_buildings"));
    EXPECT_TRUE(PlayerPrefs::HasKey("user_units"));

    // It lives as long as the launch objects, across scene loads.
    Engine::GameObject* holder = Engine::World::Find("UserProgressController");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->isDontDestroyOnLoad());
    // Destroying the holder must also clear the registry entry, or later lookups would return a
    // dangling pointer.
    Engine::World::DestroyImmediate(holder);
    EXPECT_EQ(Registered(), nullptr);
}

TEST_F(ProgressionServicesTest, WithoutAConfigurationNoControllerIsMadeAndTheStoreIsUntouched) {
    // A level 3 record is stored first, so starting records written over it would show up in the
    // comparison below.
    PlayerPrefs::SetString("user_warleader", R"({"Warleaders":[{"Experience":900,"Level":3,"Id":0}]})");
    Services::InstallProgressionServices(nullptr);
    Engine::LogCapture log;
    BuildLaunchObjects();
    EXPECT_EQ(Registered(), nullptr);
    EXPECT_TRUE(log.HasError("warleaders configuration could not be read"));
    EXPECT_EQ(PlayerPrefs::GetString("user_warleader"), R"({"Warleaders":[{"Experience":900,"Level":3,"Id":0}]})");
    // The tutorial check also answers false without a configuration, instead of relying on one
    // being there.
    EXPECT_FALSE(StateServices::Current().prepareTutorialGameSet());
}

TEST_F(ProgressionServicesTest, TutorialCheckNeedsALevelForWarleader1) {
    Services::InstallProgressionServices(Testing::MakeWarleadersConfig());
    // The check works from the installed configuration alone; no launch objects have been built
    // here.
    EXPECT_TRUE(StateServices::Current().prepareTutorialGameSet());

    // The configuration is copied before its levels are cleared, so the object returned by
    // MakeWarleadersConfig stays complete.
    auto noLevels = std::make_shared<WarleadersConfig>(*Testing::MakeWarleadersConfig());
    noLevels->_warleaderConfigs[0].Levels.clear();
    // Installing again replaces the hooks of the first call, so the next check sees the
    // configuration without levels.
    Services::InstallProgressionServices(noLevels);
    Engine::LogCapture log;
    EXPECT_FALSE(StateServices::Current().prepareTutorialGameSet());
    EXPECT_TRUE(log.HasError("no level for Warleader1"));
}

TEST_F(ProgressionServicesTest, WithoutWarleader1LevelsTheLaunchStaysInTheLaunchScene) {
    auto noLevels = std::make_shared<WarleadersConfig>(*Testing::MakeWarleadersConfig());
    noLevels->_warleaderConfigs[0].Levels.clear();
    Services::InstallProgressionServices(noLevels);
    Engine::LogCapture log;
    BuildLaunchObjects(/*withLauncher=*/true);
    // The launcher enters no state when the tutorial check fails, so the current state remains
    // null.
    EXPECT_EQ(AppStateController::I()->CurrentState(), nullptr);
    EXPECT_TRUE(log.HasError("no level for Warleader1"));
}
