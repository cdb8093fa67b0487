#pragma once

namespace Torvane::Engine {
class AssetDatabase;
}

namespace Torvane {

/// Binds every projectile configuration kind to the configuration class that creates and
/// pools its projectile class. Call after Data::RegisterAssetKinds and before loading.
void RegisterProjectileKinds(Engine::AssetDatabase& database);

}  // namespace Torvane
