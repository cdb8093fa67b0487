#pragma once

namespace Torvane::Content {

/// The launch scene: the persistent objects (state controller, scene manager, audio
/// manager) and the one-shot launch components (dependency installer, launcher).
void BuildLaunchScene();

}  // namespace Torvane::Content
