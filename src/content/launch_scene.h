#pragma once

namespace Torvane::Content {

/// The launch scene: the persistent objects (state controller, scene manager, game context,
/// audio manager, session tracker, race service, keeper of the player's set) and the
/// one-shot launch components (dependency installer, launcher).
void BuildLaunchScene();

}  // namespace Torvane::Content
