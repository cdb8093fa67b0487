#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/storage/asset_database.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/world.h"

namespace Torvane::Config {

/// Instantiates the prefab named `prefabName` and answers its root's T component. An unknown
/// prefab, or a root without a T, is a logged error naming `owner` (the configuration asset)
/// and the prefab; the object made for nothing is destroyed and the answer is null.
template <class T>
T* InstantiateTemplate(std::string_view prefabName, std::string_view owner) {
    if (prefabName.empty()) {
        Engine::Debug::LogError("{}: no template prefab is set", owner);
        return nullptr;
    }
    const Engine::Prefab* prefab = Engine::PrefabRegistry::Find(prefabName);
    if (!prefab) {
        Engine::Debug::LogError("{}: template prefab \"{}\" is not registered", owner, prefabName);
        return nullptr;
    }
    Engine::GameObject& root = Engine::World::Instantiate(*prefab);
    T* created = root.GetComponent<T>();
    if (!created) {
        Engine::Debug::LogError("{}: template prefab \"{}\" makes no {}", owner, prefabName,
                                Engine::AssetTypeName<T>());
        Engine::World::Destroy(root);
    }
    return created;
}

/// "KnightLevel1Config \"Knight1\"": how factory errors name a configuration.
inline std::string DescribeAsset(const Engine::Asset& asset) {
    std::string_view kind = asset.assetKind().empty() ? std::string_view("configuration") : asset.assetKind();
    if (asset.assetName().empty()) return std::string(kind);
    return fmt::format("{} \"{}\"", kind, asset.assetName());
}

}  // namespace Torvane::Config
