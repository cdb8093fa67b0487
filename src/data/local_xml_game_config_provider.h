#pragma once

#include <memory>
#include <string_view>

#include "data/base_game_config.h"
#include "data/game_config_data.h"
#include "data/i_game_config_provider.h"
#include "data/waves_level_config_data.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Services {

/// Reads the game configuration from the XML text assets under the resource root and merges
/// each mode's overrides into the defaults. Keeps nothing between calls.
class LocalXMLGameConfigProvider : public IGameConfigProvider {
public:
    static constexpr std::string_view kMainGameConfigPath = "MainGameConfig/GameConfig";
    static constexpr std::string_view kTutorialConfigPath = "TutorialConfig/GameConfig";
    static constexpr std::string_view kLevelsFolder = "WaveGameConfig/Levels";
    static constexpr std::string_view kUnitDefaultsFolder = "UnitDefaultConfigs";
    static constexpr std::string_view kMainUnitOverridesFolder = "MainGameConfig/UnitConfigs";
    static constexpr std::string_view kWaveUnitOverridesFolder = "WaveGameConfig/UnitConfigs";
    static constexpr std::string_view kSpellDefaultsFolder = "SpellConfigs";
    static constexpr std::string_view kMainSpellOverridesFolder = "MainGameConfigSpellConfigs";
    static constexpr std::string_view kWaveSpellOverridesFolder = "WaveGameConfigSpellConfigs";

    bool GetConfig(const GameConfigCallback& callback) override;
    /// The tutorial's configuration with the default unit and spell lists: no overrides.
    bool GetTutorialConfig(const GameConfigCallback& callback);
    bool GetWaveLevelConfig(const WaveLevelsCallback& callback) override;

    /// Every "UnitConfig" document of a resource folder, in file-name order; an empty or missing
    /// folder gives an empty list. Null when a document cannot be read (the fault is logged).
    static std::shared_ptr<Data::UnitConfigsList> LoadUnitsConfigs(std::string_view path);
    /// As LoadUnitsConfigs, for "SpellConfig" documents.
    static std::shared_ptr<Data::SpellConfigsList> LoadSpellConfigs(std::string_view path);

    /// For each override in order: removes the first entry of `base` with its UnitType, then
    /// appends the override. So an overridden type moves to the end and the later of two
    /// overrides for one type wins.
    static void ReplaceUnitsConfig(Data::UnitConfigsList& base, const Data::UnitConfigsList& overrides);
    /// As ReplaceUnitsConfig, keyed by SpellType.
    static void ReplaceSpellConfigs(Data::SpellConfigsList& base, const Data::SpellConfigsList& overrides);

    /// One document's text read as the record of its root element. `document` names it in
    /// messages. Throws Engine::XmlError naming the document, the element and the text.
    template <class T>
    static T ReadDocument(std::string_view text, std::string_view document) {
        return Engine::XmlSerializer::FromXml<T>(text, document);
    }
};

}  // namespace Torvane::Services
