#pragma once

namespace Torvane::Content {

/// The launch scene: the persistent objects (state controller, scene manager, game context,
/// audio manager, session tracker, progress record and talents, race service, the keeper of
/// the player's set, the loading panel) and the one-shot launch components (dependency
/// installer, launcher).
void BuildLaunchScene();

}  // namespace Torvane::Content
