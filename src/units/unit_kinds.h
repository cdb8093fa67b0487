#pragma once

namespace Torvane::Engine {
class AssetDatabase;
}

namespace Torvane {

/// Binds every unit configuration kind to the configuration class that creates and pools its
/// unit class ("KnightLevel1Config" -> Config::KnightLevel1Config). Call before loading.
void RegisterUnitKinds(Engine::AssetDatabase& database);

}  // namespace Torvane
