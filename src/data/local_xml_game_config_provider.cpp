/*
 * Builds a mode's configuration by reading its own document or levels, then the unit and spell
 * lists, and passes the whole to the callback. ReadSingle and ReadFolder turn text assets into
 * records and log what fails; ReadMerged joins defaults and overrides through Replace. A failed
 * read at any step ends the operation with false before the callback runs, so a caller never sees
 * a partly filled configuration.
 */
#include "data/local_xml_game_config_provider.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/debug.h"
#include "engine/storage/resources.h"

namespace Torvane::Services {

using Engine::Debug;
using Engine::XmlError;

namespace {

constexpr std::string_view kWho = "LocalXMLGameConfigProvider";

// A missing asset and a document that does not parse both end as nullopt after one logged error.
// Only XmlError is caught; any other exception reaches the caller.
template <class T>
std::optional<T> ReadSingle(std::string_view path, std::string_view what) {
    std::optional<Engine::TextAsset> asset = Engine::Resources::Load(path);
    if (!asset) {
        Debug::LogError("{}: cannot read {}: {}: no such text asset under \"{}\"", kWho, what, path,
                        Engine::Resources::Root().string());
        return std::nullopt;
    }
    try {
        return LocalXMLGameConfigProvider::ReadDocument<T>(asset->text, path);
    } catch (const XmlError& error) {
        Debug::LogError("{}: cannot read {}: {}", kWho, what, error.what());
        return std::nullopt;
    }
}

// All or nothing: the first document that fails to parse discards the records read so far and
// gives null, while a folder with no documents gives an empty list. Callers must therefore test
// the pointer, not the size.
template <class T>
std::shared_ptr<std::vector<T>> ReadFolder(std::string_view folder) {
    auto list = std::make_shared<std::vector<T>>();
    std::string prefix(folder);
    // Gives messages a path such as "SpellConfigs/" plus the asset name, without doubling a slash
    // that the folder already ends in.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    bool complete = true;
    const std::vector<Engine::TextAsset> assets = Engine::Resources::LoadAll(folder, complete);
    if (!complete) {
        // A document that could not be read must not silently drop out of the merge.
        Debug::LogError("{}: cannot read every document of the folder \"{}\"", kWho, folder);
        return nullptr;
    }
    for (const Engine::TextAsset& asset : assets) {
        try {
            list->push_back(LocalXMLGameConfigProvider::ReadDocument<T>(asset.text, prefix + asset.name));
        } catch (const XmlError& error) {
            Debug::LogError("{}: cannot read the folder \"{}\": {}", kWho, folder, error.what());
            return nullptr;
        }
    }
    return list;
}

// Matches entries by key and lets the last override win. With base A1, B1, C1 and overrides B2,
// B3, the list becomes A1, C1, B2 and then A1, C1, B3. An override whose key is not in base is
// just appended.
template <class T, class Key>
void Replace(std::vector<T>& base, const std::vector<T>& overrides, Key key) {
    if (&base == &overrides) {
        // Merging a list into itself would walk a list it is changing.
        const std::vector<T> copy = overrides;
        Replace(base, copy, key);
        return;
    }
    for (const T& entry : overrides) {
        auto found = std::find_if(base.begin(), base.end(), [&](const T& b) { return key(b) == key(entry); });
        if (found != base.end()) base.erase(found);
        base.push_back(entry);
    }
}

// An empty callback is a caller's mistake, so it throws before any document is read instead of
// returning false like a read failure.
void RequireCallback(bool present, const char* operation) {
    if (!present) throw std::invalid_argument(std::string(operation) + ": callback is empty");
}

struct MergedLists {
    std::shared_ptr<Data::UnitConfigsList> units;
    std::shared_ptr<Data::SpellConfigsList> spells;
};

// All four folders are read before either merge starts. The defaults are read anew on each call,
// so merging into them in place leaves earlier results untouched.
std::optional<MergedLists> ReadMerged(std::string_view unitOverridesFolder, std::string_view spellOverridesFolder) {
    auto units = LocalXMLGameConfigProvider::LoadUnitsConfigs(LocalXMLGameConfigProvider::kUnitDefaultsFolder);
    if (!units) return std::nullopt;
    auto unitOverrides = LocalXMLGameConfigProvider::LoadUnitsConfigs(unitOverridesFolder);
    if (!unitOverrides) return std::nullopt;
    auto spells = LocalXMLGameConfigProvider::LoadSpellConfigs(LocalXMLGameConfigProvider::kSpellDefaultsFolder);
    if (!spells) return std::nullopt;
    auto spellOverrides = LocalXMLGameConfigProvider::LoadSpellConfigs(spellOverridesFolder);
    if (!spellOverrides) return std::nullopt;
    LocalXMLGameConfigProvider::ReplaceSpellConfigs(*spells, *spellOverrides);
    LocalXMLGameConfigProvider::ReplaceUnitsConfig(*units, *unitOverrides);
    return MergedLists{std::move(units), std::move(spells)};
}

}  // namespace

bool LocalXMLGameConfigProvider::GetConfig(const GameConfigCallback& callback) {
    RequireCallback(static_cast<bool>(callback), "GetConfig");
    std::optional<Data::GameConfigData> config =
        ReadSingle<Data::GameConfigData>(kMainGameConfigPath, "the duel configuration");
    if (!config) return false;
    std::optional<MergedLists> lists = ReadMerged(kMainUnitOverridesFolder, kMainSpellOverridesFolder);
    if (!lists) return false;
    config->UnitConfigsData = std::move(lists->units);
    config->SpellsConfigsData = std::move(lists->spells);
    callback(std::move(*config));
    return true;
}

bool LocalXMLGameConfigProvider::GetTutorialConfig(const GameConfigCallback& callback) {
    RequireCallback(static_cast<bool>(callback), "GetTutorialConfig");
    std::optional<Data::GameConfigData> config =
        ReadSingle<Data::GameConfigData>(kTutorialConfigPath, "the tutorial configuration");
    if (!config) return false;
    // With nothing to merge, both lists keep the order in which their folder was read.
    auto units = LoadUnitsConfigs(kUnitDefaultsFolder);
    if (!units) return false;
    auto spells = LoadSpellConfigs(kSpellDefaultsFolder);
    if (!spells) return false;
    config->UnitConfigsData = std::move(units);
    config->SpellsConfigsData = std::move(spells);
    callback(std::move(*config));
    return true;
}

bool LocalXMLGameConfigProvider::GetWaveLevelConfig(const WaveLevelsCallback& callback) {
    RequireCallback(static_cast<bool>(callback), "GetWaveLevelConfig");
    auto levels = ReadFolder<Data::WavesLevelConfigData>(kLevelsFolder);
    if (!levels) return false;
    std::optional<MergedLists> lists = ReadMerged(kWaveUnitOverridesFolder, kWaveSpellOverridesFolder);
    if (!lists) return false;
    // The levels get pointers to the same two lists, not copies, so a change made through one
    // level shows in all of them. With no levels the loop does nothing and the callback still
    // runs, with an empty vector.
    for (Data::WavesLevelConfigData& level : *levels) {
        level.UnitConfigsData = lists->units;
        level.SpellsConfigsData = lists->spells;
    }
    callback(std::move(*levels));
    return true;
}

std::shared_ptr<Data::UnitConfigsList> LocalXMLGameConfigProvider::LoadUnitsConfigs(std::string_view path) {
    return ReadFolder<Data::UnitConfigData>(path);
}

std::shared_ptr<Data::SpellConfigsList> LocalXMLGameConfigProvider::LoadSpellConfigs(std::string_view path) {
    return ReadFolder<Data::SpellConfigData>(path);
}

void LocalXMLGameConfigProvider::ReplaceUnitsConfig(Data::UnitConfigsList& base,
                                                    const Data::UnitConfigsList& overrides) {
    Replace(base, overrides, [](const Data::UnitConfigData& c) { return c.UnitType; });
}

void LocalXMLGameConfigProvider::ReplaceSpellConfigs(Data::SpellConfigsList& base,
                                                     const Data::SpellConfigsList& overrides) {
    Replace(base, overrides, [](const Data::SpellConfigData& c) { return c.SpellType; });
}

}  // namespace Torvane::Services
