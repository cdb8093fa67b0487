/*
 * Turns the warleaders JSON file into a shared read-only configuration. A file passes a chain of
 * checks (regular file, readable stream, valid JSON, right kind), and the first that fails logs
 * its reason and gives null. The last pass over the warleader ids only logs, so a returned
 * configuration may still lack entries or levels.
 */
#include "progression/warleaders_config_loader.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/debug.h"
#include "engine/storage/json_utility.h"

#ifndef TORVANE_SOURCE_DIR
#error "TORVANE_SOURCE_DIR must name the source tree (set by src/CMakeLists.txt)"
#endif

namespace Torvane::Warleaders {

std::filesystem::path WarleadersConfigLoader::AssetsRoot() {
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("TORVANE_ASSETS_DIR"); dir && *dir) return dir;
    return std::filesystem::path(TORVANE_SOURCE_DIR) / "assets";
}

std::shared_ptr<const WarleadersConfig> WarleadersConfigLoader::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload reports a file system failure as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        Engine::Debug::LogError("WarleadersConfig: {} does not exist or is not a file", file.string());
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets failbit, which leaves both good() and eof() false here.
    if (!in.good() && !in.eof()) {
        Engine::Debug::LogError("WarleadersConfig: {} could not be read", file.string());
        return nullptr;
    }
    auto config = std::make_shared<WarleadersConfig>();
    std::string fault;
    if (!Engine::JsonUtility::TryFromJson(text, *config, &fault)) {
        Engine::Debug::LogError("WarleadersConfig: {} is not a valid warleaders configuration: {}", file.string(),
                                fault);
        return nullptr;
    }
    if (config->kind != "WarleadersConfig") {
        Engine::Debug::LogError("WarleadersConfig: {} has kind \"{}\", expected \"WarleadersConfig\"", file.string(),
                                config->kind);
        return nullptr;
    }
    // Ids are logged one higher than their value, so id 0 appears as Warleader1.
    for (WarleaderId id : kAllWarleaderIds) {
        const WarleaderConfig* entry = config->GetWarleadersConfig(id);
        if (!entry || entry->Levels.empty())
            Engine::Debug::LogError("WarleadersConfig: {} has no levels for Warleader{}", file.string(),
                                    static_cast<int>(id) + 1);
    }
    return config;
}

std::shared_ptr<const WarleadersConfig> WarleadersConfigLoader::LoadShipped() {
    return Load(AssetsRoot() / kFileName);
}

}  // namespace Torvane::Warleaders
