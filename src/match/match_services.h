#pragma once

namespace Torvane {

/// Installs the application states' hooks that need the game context: reading the duel and
/// tutorial documents into it, and preparing the tutorial's game set. Call after the
/// progression services, whose tutorial check it keeps.
void InstallMatchServices();

}  // namespace Torvane
