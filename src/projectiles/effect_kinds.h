#pragma once

namespace Torvane::Engine {
class AssetDatabase;
}

namespace Torvane {

/// Binds every templated and generic effect configuration kind to the configuration class
/// that creates and pools its effect class. Call after Data::RegisterAssetKinds and before
/// loading.
void RegisterEffectKinds(Engine::AssetDatabase& database);

}  // namespace Torvane
