#pragma once

namespace Torvane::Engine {
class GameObject;
}

namespace Torvane::Content {

/// The persistent launch objects of the player's standing:
/// - under the state controller's object `app`, the progress record and the talent
///   generator (with the shipped talents);
/// - created after the dependency installer (they read the user's progress when they
///   start), the race service and the keeper of the player's set.
void AddProgressObjects(Engine::GameObject& app);
void AddSetKeepers();

/// The loading panel that covers every scene change, with its bar on the load's progress.
void AddSceneLoadingPanel(Engine::GameObject& app);

}  // namespace Torvane::Content
