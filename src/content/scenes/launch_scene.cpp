/*
 * Builds the objects the application starts with: the state controller with the scene manager,
 * game context, audio and session tracker beneath it, then the platform services, the dependency
 * installer and the launcher as separate roots. The game context is filled here from the asset
 * database and pointed at the scene manager. The order of creation matters, so a new object has to
 * be placed with care.
 */
#include "content/scenes/launch_scene.h"

#include "analytics/analytics_bootstrap.h"
#include "analytics/game_session_tracker.h"
#include "analytics/social_sdk_init.h"
#include "content/looks/clip_bank.h"
#include "core/app_dependencies_installer.h"
#include "core/app_launcher.h"
#include "core/scene_manager.h"
#include "core/state/app_state_controller.h"
#include "data/base_building_config.h"
#include "data/base_unit_config.h"
#include "match/game_assets.h"
#include "match/game_context.h"
#include "progression/warleaders_config.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Torvane::Content {

void BuildLaunchScene() {
    // Wake order is creation order: the controller must exist before the scene manager
    // registers with it, and the installer must run before the launcher leaves the scene.
    Engine::GameObject& app = Engine::World::CreateGameObject("AppStateController");
    app.AddComponent<Core::State::AppStateController>();
    Engine::GameObject& scenes = Engine::World::CreateGameObject("SceneManager");
    scenes.transform().SetParent(&app.transform(), false);
    SceneManager& sceneManager = scenes.AddComponent<SceneManager>();
    Engine::GameObject& context = Engine::World::CreateGameObject("GameContext");
    context.transform().SetParent(&app.transform(), false);
    GameContext& gameContext = context.AddComponent<GameContext>();
    Engine::AssetDatabase& assets = GameAssets::I();
    gameContext.unitConfigs = assets.All<Config::BaseUnitConfig>();
    gameContext.buildingsConfigs = assets.All<Config::BaseBuildingConfig>();
    // The context gets its own shared, read-only copy of the record. If the assets have no such
    // record, the field is left unset.
    if (const auto* warleaders = assets.FindRecord<Warleaders::WarleadersConfig>("Warleaders"))
        gameContext.warleadersConfig = std::make_shared<const Warleaders::WarleadersConfig>(*warleaders);
    gameContext.sceneManager = &sceneManager;
    Engine::GameObject& audio = Engine::World::CreateGameObject("AudioManager");
    audio.transform().SetParent(&app.transform(), false);
    ClipBank::AddAudioManager(audio);

    Engine::GameObject& session = Engine::World::CreateGameObject("GameSessionTracker");
    session.transform().SetParent(&app.transform(), false);
    session.AddComponent<GameSessionTracker>();
    Engine::GameObject& services = Engine::World::CreateGameObject("PlatformServices");
    services.AddComponent<AnalyticsBootstrap>();
    services.AddComponent<SocialSdkInit>();

    Engine::World::CreateGameObject("AppDependenciesInstaller").AddComponent<Core::AppDependenciesInstaller>();
    // Created last, after the installer. DuelLauncher::Build finds this object by name and
    // destroys it to enter the duel itself, so a rename has to be made there too.
    Engine::World::CreateGameObject("AppLauncher").AddComponent<Core::AppLauncher>();
}

}  // namespace Torvane::Content
