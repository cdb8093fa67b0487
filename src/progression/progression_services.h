#pragma once

#include <memory>

#include "progression/warleaders_config.h"

namespace Torvane::Services {

/// Installs the progression's start-up hooks (core/state/state_services.h) with the shipped
/// warleaders configuration (assets/Warleaders.json):
/// - installDependencies creates the UserProgressController on an object that survives scene
///   loads, initialises it and registers it in the global registry;
/// - prepareTutorialGameSet refuses, with an error, when Warleader1 has no level.
/// Without a readable configuration no controller is created, so the stored progress is left
/// as it is.
void InstallProgressionServices();

/// The same with a given configuration (null: none could be read).
void InstallProgressionServices(std::shared_ptr<const Warleaders::WarleadersConfig> config);

}  // namespace Torvane::Services
