/*
 * Passes the state controller's global manager holder to the installDependencies service when the
 * component starts; with no controller it logs an error and installs nothing.
 */
#include "core/app_dependencies_installer.h"

#include "core/state/app_state_controller.h"
#include "core/state/state_services.h"
#include "engine/core/debug.h"

namespace Torvane::Core {

void AppDependenciesInstaller::Start() {
    auto* controller = State::AppStateController::I();
    if (!controller) {
        Engine::Debug::LogError("AppDependenciesInstaller: no AppStateController in the launch scene");
        return;
    }
    State::StateServices::Current().installDependencies(controller->GlobalManagerHolder());
}

}  // namespace Torvane::Core
