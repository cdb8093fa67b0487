/*
 * Fills two start-up hooks with a shared warleaders configuration. The configuration is loaded
 * when the hooks are installed, but each hook checks it only when it runs. One builds a persistent
 * object whose component owns the progress controller; the other only answers whether the tutorial
 * can start. A null configuration is accepted and becomes an error log in the hook that runs.
 */
#include "progression/progression_services.h"

#include <utility>

#include "core/manager_holder.h"
#include "core/state/state_services.h"
#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "progression/user_progress_controller.h"
#include "progression/warleaders_config_loader.h"

namespace Torvane::Services {

namespace {

// Keeps the application's one progress controller alive as long as the launch objects.
class UserProgressHolder : public Engine::Behaviour {
public:
    // Held by value, so the pointer given to the registry is valid only while this component
    // lives.
    Warleaders::UserProgressController controller;
};

void InstallController(const std::shared_ptr<const Warleaders::WarleadersConfig>& config,
                       Core::ManagerHolder& global) {
    if (!config) {
        Engine::Debug::LogError(
            "UserProgressController not created: the warleaders configuration could not be read; the stored "
            "progress is left untouched");
        return;
    }
    Engine::GameObject& object = Engine::World::CreateGameObject("UserProgressController");
    object.DontDestroyOnLoad();
    auto& holder = object.AddComponent<UserProgressHolder>();
    // Initialised before it is registered, so no registry lookup can find a controller without its
    // configuration.
    holder.controller.Innitialize(config);
    global.AddManager(&holder.controller, holder.LifetimeToken());
}

bool CheckTutorialWarleader(const std::shared_ptr<const Warleaders::WarleadersConfig>& config) {
    // A null configuration becomes a null entry, so the one test below also covers it.
    const Warleaders::WarleaderConfig* entry =
        config ? config->GetWarleadersConfig(Warleaders::WarleaderId::Warleader1) : nullptr;
    if (!entry || entry->Levels.empty()) {
        Engine::Debug::LogError(
            "Tutorial game set: the warleaders configuration has no level for Warleader1; the tutorial does not start");
        return false;
    }
    // The tutorial's game set itself (race, castle, the level-1 warleader) comes with the game context.
    return true;
}

}  // namespace

void InstallProgressionServices() { InstallProgressionServices(Warleaders::WarleadersConfigLoader::LoadShipped()); }

void InstallProgressionServices(std::shared_ptr<const Warleaders::WarleadersConfig> config) {
    auto& services = Core::State::StateServices::Current();
    // Each lambda keeps its own shared pointer, so the configuration lives as long as the hooks.
    services.installDependencies = [config](Core::ManagerHolder& global) { InstallController(config, global); };
    services.prepareTutorialGameSet = [config] { return CheckTutorialWarleader(config); };
}

}  // namespace Torvane::Services
