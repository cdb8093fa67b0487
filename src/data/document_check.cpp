#include "data/document_check.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "data/building_type.h"
#include "data/local_xml_game_config_provider.h"
#include "engine/storage/resources.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

using Engine::Resources;
using Engine::TextAsset;
using Engine::XmlError;
using Engine::XmlSerializer;
using Provider = Services::LocalXMLGameConfigProvider;

std::string DocumentFault::ToString() const {
    if (field.empty()) return file + ": " + message;
    return file + ": " + field + ": " + message;
}

namespace {

template <class T>
struct Parsed {
    std::string file;
    T record;
};

template <class T>
struct FolderRead {
    std::vector<Parsed<T>> documents;
    std::size_t failed = 0;
    std::size_t Files() const { return documents.size() + failed; }
};

template <class E>
std::string NameOf(E value) {
    auto name = XmlSerializer::EnumName(value);
    return name ? std::string(*name) : std::to_string(static_cast<long long>(value));
}

std::string Plural(std::size_t count, std::string_view one, std::string_view many) {
    return fmt::format("{} {}", count, count == 1 ? one : many);
}

class Checker {
public:
    DocumentCheckResult result;
    std::size_t unreadable = 0;

    void Fault(std::string file, std::string field, std::string message) {
        result.faults.push_back({std::move(file), std::move(field), std::move(message)});
    }

    // The file as the designer sees it: relative to the resource root, with its extension.
    static std::string FileOf(const TextAsset& asset) {
        std::filesystem::path relative = asset.file.lexically_relative(Resources::Root());
        if (relative.empty() || *relative.begin() == "..") return asset.file.generic_string();
        return relative.generic_string();
    }

    template <class T>
    std::optional<T> Read(const TextAsset& asset, const std::string& file) {
        try {
            return Provider::ReadDocument<T>(asset.text, file);
        } catch (const XmlError& error) {
            ++unreadable;
            FaultFromError(file, error.what());
            return std::nullopt;
        }
    }

    template <class T>
    std::optional<Parsed<T>> ReadSingle(std::string_view path) {
        std::optional<TextAsset> asset = Resources::Load(path);
        if (!asset) {
            ++unreadable;
            Fault(std::string(path), "", "missing: no such text asset under the resource root");
            return std::nullopt;
        }
        std::string file = FileOf(*asset);
        std::optional<T> record = Read<T>(*asset, file);
        if (!record) return std::nullopt;
        return Parsed<T>{std::move(file), std::move(*record)};
    }

    template <class T>
    FolderRead<T> ReadFolder(std::string_view folder) {
        FolderRead<T> read;
        for (const TextAsset& asset : Resources::LoadAll(folder)) {
            std::string file = FileOf(asset);
            if (std::optional<T> record = Read<T>(asset, file))
                read.documents.push_back({std::move(file), std::move(*record)});
            else
                ++read.failed;
        }
        return read;
    }

private:
    // XmlError texts read "<document>: <element path>: <problem>" or "<document>: <problem>".
    void FaultFromError(const std::string& file, std::string_view text) {
        const std::string prefix = file + ": ";
        if (text.substr(0, prefix.size()) == prefix) text.remove_prefix(prefix.size());
        if (!text.empty() && text.front() == '/') {
            std::size_t colon = text.find(": ");
            if (colon != std::string_view::npos) {
                Fault(file, std::string(text.substr(0, colon)), std::string(text.substr(colon + 2)));
                return;
            }
        }
        Fault(file, "", std::string(text));
    }
};

template <class E>
struct KeyedFile {
    E key;
    std::string file;
};

template <class E>
const KeyedFile<E>* FindKey(const std::vector<KeyedFile<E>>& list, E key) {
    for (const auto& entry : list)
        if (entry.key == key) return &entry;
    return nullptr;
}

// Defaults: one document per member of the enumeration, first one wins.
template <class T, class E, class Key>
std::vector<KeyedFile<E>> CheckDefaults(Checker& checker, const FolderRead<T>& read, std::string_view folder,
                                        std::string_view field, std::string_view kind, Key key) {
    std::vector<KeyedFile<E>> seen;
    for (const auto& doc : read.documents) {
        E type = key(doc.record);
        if (const auto* first = FindKey(seen, type))
            checker.Fault(doc.file, std::string(field),
                          fmt::format("{} already has a default document, {}; only the first one is used",
                                      NameOf(type), first->file));
        else
            seen.push_back({type, doc.file});
    }
    std::size_t covered = 0;
    for (const auto& [name, member] : TorvaneXmlEnumNames(E{}).entries) {
        if (FindKey(seen, member))
            ++covered;
        else if (read.failed == 0)  // a file that does not parse may be the missing one
            checker.Fault(std::string(folder), "", fmt::format("no default document for {} {}", kind, name));
    }
    checker.result.summary.push_back(fmt::format("{}: {}, {} of {} {}s", folder,
                                                 Plural(read.Files(), "document", "documents"), covered,
                                                 TorvaneXmlEnumNames(E{}).entries.size(), kind));
    return seen;
}

template <class T, class E, class Key>
void CheckOverrides(Checker& checker, const FolderRead<T>& read, const std::vector<KeyedFile<E>>& defaults,
                    std::string_view folder, std::string_view defaultsFolder, std::string_view field, Key key) {
    std::vector<KeyedFile<E>> seen;
    for (const auto& doc : read.documents) {
        E type = key(doc.record);
        if (!FindKey(defaults, type))
            checker.Fault(doc.file, std::string(field),
                          fmt::format("overrides {}, which has no default document in {}", NameOf(type),
                                      defaultsFolder));
        if (const auto* first = FindKey(seen, type))
            checker.Fault(doc.file, std::string(field),
                          fmt::format("{} is already overridden by {}; only the later document takes effect",
                                      NameOf(type), first->file));
        else
            seen.push_back({type, doc.file});
    }
    checker.result.summary.push_back(fmt::format("{}: {}", folder, Plural(read.Files(), "override", "overrides")));
}

void CheckStats(Checker& checker, const FolderRead<UnitConfigData>& read) {
    for (const auto& doc : read.documents) {
        const auto& stats = doc.record.Stats;
        for (std::size_t i = 0; i < stats.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (stats[j].StatType != stats[i].StatType) continue;
                checker.Fault(doc.file, fmt::format("/UnitConfig/Stats/Stat[{}]/StatType", i + 1),
                              fmt::format("{} is already given by Stat[{}]", NameOf(stats[i].StatType), j + 1));
                break;
            }
        }
    }
}

void CheckLevels(Checker& checker, const FolderRead<WavesLevelConfigData>& read) {
    const std::string folder(Provider::kLevelsFolder);
    const std::size_t count = read.Files();
    if (count == 0) checker.Fault(folder, "", "no level documents: the campaign has no levels");

    std::vector<KeyedFile<int>> ids;
    std::size_t waves = 0, units = 0;
    for (const auto& doc : read.documents) {
        const WavesLevelConfigData& level = doc.record;
        const int id = level.LevelId;
        if (id < 1 || static_cast<std::size_t>(id) > count)
            checker.Fault(doc.file, "/WavesLevelConfig/LevelId",
                          fmt::format("level id {} is outside 1..{}: the {} levels are numbered from 1 without gaps, "
                                      "as their scenes \"PVE1\".. are",
                                      id, count, count));
        else if (const auto* first = FindKey(ids, id))
            checker.Fault(doc.file, "/WavesLevelConfig/LevelId",
                          fmt::format("level id {} is already used by {}", id, first->file));
        else
            ids.push_back({id, doc.file});

        if (level.WavesEvents.empty())
            checker.Fault(doc.file, "/WavesLevelConfig/Waves", "the level has no waves");
        for (std::size_t w = 0; w < level.WavesEvents.size(); ++w) {
            const std::string wave = fmt::format("/WavesLevelConfig/Waves/WaveEvent[{}]", w + 1);
            const auto& spawns = level.WavesEvents[w].UnitsSpawnData;
            if (spawns.empty()) checker.Fault(doc.file, wave + "/UnitsSpawns", "the wave sends no units");
            for (std::size_t s = 0; s < spawns.size(); ++s) {
                if (spawns[s].Amount > 0) {
                    units += static_cast<std::size_t>(spawns[s].Amount);
                    continue;
                }
                checker.Fault(doc.file, fmt::format("{}/UnitsSpawns/UnitSpawn[{}]/Amount", wave, s + 1),
                              fmt::format("amount {} is not above 0", spawns[s].Amount));
            }
        }
        waves += level.WavesEvents.size();

        for (std::size_t b = 0; b < level.Buildings.size(); ++b) {
            if (XmlSerializer::EnumFromName<Config::BuildingType>(level.Buildings[b])) continue;
            checker.Fault(doc.file, fmt::format("/WavesLevelConfig/Buildings/Building[{}]", b + 1),
                          fmt::format("\"{}\" is not a BuildingType name", level.Buildings[b]));
        }
    }
    if (read.failed == 0)
        for (std::size_t id = 1; id <= count; ++id)
            if (!FindKey(ids, static_cast<int>(id)))
                checker.Fault(folder, "LevelId", fmt::format("no level has id {}", id));

    const bool numbered = read.failed == 0 && ids.size() == count;
    checker.result.summary.push_back(fmt::format("{}: {} ({} 1..{}), {}, {} enemy units", folder,
                                                 Plural(count, "level", "levels"),
                                                 numbered ? "ids" : "ids do not number", count,
                                                 Plural(waves, "wave", "waves"), units));
}

void CheckGameConfig(Checker& checker, std::string_view path) {
    if (auto doc = checker.ReadSingle<GameConfigData>(path))
        checker.result.summary.push_back(fmt::format("{}: {}, {}", doc->file,
                                                     Plural(doc->record.Objectives.size(), "objective", "objectives"),
                                                     Plural(doc->record.Restrictions.size(), "restriction",
                                                            "restrictions")));
}

// The provider builds each configuration as the game will; reached only when every file parsed.
void CheckThroughProvider(Checker& checker) {
    Provider provider;
    auto describe = [](const BaseGameConfig& config) {
        return fmt::format("{} and {} in force", Plural(config.UnitConfigsData->size(), "unit", "units"),
                           Plural(config.SpellsConfigsData->size(), "spell", "spells"));
    };
    if (!provider.GetConfig([&](GameConfigData config) {
            checker.result.summary.push_back("duel: " + describe(config));
        }))
        checker.Fault(std::string(Provider::kMainGameConfigPath), "", "the duel configuration does not load");
    if (!provider.GetTutorialConfig([&](GameConfigData config) {
            checker.result.summary.push_back("tutorial: " + describe(config));
        }))
        checker.Fault(std::string(Provider::kTutorialConfigPath), "", "the tutorial configuration does not load");
    if (!provider.GetWaveLevelConfig([&](std::vector<WavesLevelConfigData> levels) {
            if (!levels.empty()) checker.result.summary.push_back("campaign: " + describe(levels.front()));
        }))
        checker.Fault(std::string(Provider::kLevelsFolder), "", "the campaign levels do not load");
}

}  // namespace

DocumentCheckResult CheckDocuments() {
    Checker checker;
    auto unitKey = [](const UnitConfigData& c) { return c.UnitType; };
    auto spellKey = [](const SpellConfigData& c) { return c.SpellType; };

    CheckGameConfig(checker, Provider::kMainGameConfigPath);
    CheckGameConfig(checker, Provider::kTutorialConfigPath);

    CheckLevels(checker, checker.ReadFolder<WavesLevelConfigData>(Provider::kLevelsFolder));

    auto unitDefaults = checker.ReadFolder<UnitConfigData>(Provider::kUnitDefaultsFolder);
    CheckStats(checker, unitDefaults);
    auto unitTypes = CheckDefaults<UnitConfigData, UnitType>(checker, unitDefaults, Provider::kUnitDefaultsFolder,
                                                             "/UnitConfig/UnitType", "unit type", unitKey);
    for (std::string_view folder : {Provider::kMainUnitOverridesFolder, Provider::kWaveUnitOverridesFolder}) {
        auto overrides = checker.ReadFolder<UnitConfigData>(folder);
        CheckStats(checker, overrides);
        CheckOverrides(checker, overrides, unitTypes, folder, Provider::kUnitDefaultsFolder, "/UnitConfig/UnitType",
                       unitKey);
    }

    auto spellDefaults = checker.ReadFolder<SpellConfigData>(Provider::kSpellDefaultsFolder);
    auto spellTypes = CheckDefaults<SpellConfigData, SpellType>(checker, spellDefaults, Provider::kSpellDefaultsFolder,
                                                                "/SpellConfig/SpellType", "spell type", spellKey);
    for (std::string_view folder : {Provider::kMainSpellOverridesFolder, Provider::kWaveSpellOverridesFolder})
        CheckOverrides(checker, checker.ReadFolder<SpellConfigData>(folder), spellTypes, folder,
                       Provider::kSpellDefaultsFolder, "/SpellConfig/SpellType", spellKey);

    // With a file that does not read the provider fails for the same reason, and would only log it again.
    if (checker.unreadable == 0)
        CheckThroughProvider(checker);
    else
        checker.result.summary.push_back(fmt::format("configurations not built: {} not read",
                                                     Plural(checker.unreadable, "document", "documents")));

    checker.result.summary.push_back(Plural(checker.result.faults.size(), "fault", "faults"));
    return std::move(checker.result);
}

}  // namespace Torvane::Data
