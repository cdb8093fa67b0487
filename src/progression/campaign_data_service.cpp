/*
 * Builds the player's campaign record from the preference store, answers for the status of a level
 * and writes changes back. Both constructors go through Build, which yields either a fresh record
 * or the stored one brought up to date with the given level ids. Later calls work on that copy in
 * dataCache. Only SetLevelStatus stores the record, so what Build adds or corrects stays in memory
 * until then.
 */
#include "progression/campaign_data_service.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "data/local_xml_game_config_provider.h"
#include "engine/debug.h"
#include "engine/json_utility.h"
#include "engine/player_prefs.h"
#include "progression/player_progress_service.h"

namespace Torvane {

const char* LevelStatusName(LevelStatus status) {
    switch (status) {
        case LevelStatus::Open: return "Open";
        case LevelStatus::Played: return "Played";
        case LevelStatus::Closed: return "Closed";
    }
    return "Unknown";
}

}  // namespace Torvane

namespace Torvane::Core::Services {

namespace {

constexpr int kFirstLevel = 1;

// The function-local static is created on first use, so the levels can be installed during static
// initialisation without depending on its order.
std::function<std::vector<int>()>& KnownLevels() {
    static std::function<std::vector<int>()> levels;
    return levels;
}

// An installed function takes precedence even if it returns an empty list; the level documents are
// read only when none is installed.
std::vector<int> ReadLevelIds() {
    if (KnownLevels()) return KnownLevels()();
    std::vector<int> ids;
    // The callback below fills a local by reference, so the provider has to call it before
    // GetWaveLevelConfig returns.
    Torvane::Services::LocalXMLGameConfigProvider provider;
    if (!provider.GetWaveLevelConfig([&ids](std::vector<Data::WavesLevelConfigData> levels) {
            for (const Data::WavesLevelConfigData& level : levels) ids.push_back(level.LevelId);
        }))
        Engine::Debug::LogError("CampaignDataService: the campaign levels could not be read; the record lists none");
    return ids;
}

// Statuses are stored as numbers, so a parsed one can lie outside the enum, such as 3. Build then
// treats the whole record as unreadable, just like text that fails to parse.
bool KnownStatus(LevelStatus status) {
    return status == LevelStatus::Open || status == LevelStatus::Played || status == LevelStatus::Closed;
}

}  // namespace

CampaignDataService::CampaignDataService() { Build(ReadLevelIds()); }

CampaignDataService::CampaignDataService(std::vector<int> levelIds) { Build(levelIds); }

void CampaignDataService::SetKnownLevels(std::function<std::vector<int>()> levels) { KnownLevels() = std::move(levels); }

void CampaignDataService::ResetKnownLevels() { KnownLevels() = nullptr; }

// Ids 1, 2 and 3 give level 1 Open and the other two Closed. The ids are taken as they come: a
// repeated id gets an entry each time, and a list without 1 has no open level.
CampaignLevelsData CampaignDataService::Fresh(const std::vector<int>& levelIds) {
    CampaignLevelsData data;
    for (int id : levelIds)
        data.CampaignLevelDatas.push_back({id, id == kFirstLevel ? LevelStatus::Open : LevelStatus::Closed});
    return data;
}

void CampaignDataService::Build(const std::vector<int>& levelIds) {
    if (!Engine::PlayerPrefs::HasKey(storeKey)) {
        dataCache = Fresh(levelIds);
        return;
    }
    CampaignLevelsData stored;
    std::string fault;
    bool readable = Engine::JsonUtility::TryFromJson(Engine::PlayerPrefs::GetString(storeKey), stored, &fault);
    if (readable)
        for (const CampaignLevelData& level : stored.CampaignLevelDatas)
            if (!KnownStatus(level.LevelStatus)) {
                readable = false;
                fault = fmt::format("level {} has status {}, which is none of 0, 1, 2", level.LevelId,
                                    static_cast<int>(level.LevelStatus));
                break;
            }
    if (!readable) {
        // The copy has to be made now, while the original text is still under storeKey; the next
        // SetLevelStatus writes over it.
        const std::string backup = Torvane::Services::PlayerProgressService().KeepOriginal(storeKey);
        Engine::Debug::LogError(
            "CampaignDataService: the stored \"{}\" is unreadable ({}); the campaign starts again from level 1, the "
            "original text is kept under \"{}\"",
            storeKey, fault, backup);
        dataCache = Fresh(levelIds);
        return;
    }
    // With level 1 Played and 2 Open in the store and ids 1, 2 and 3 known, the result is 1
    // Played, 2 Open, 3 Closed. Stored levels that levelIds lacks stay in the record.
    dataCache = std::move(stored);
    // Levels added since the record was written join it closed; an id it has is never added again.
    auto& entries = dataCache.CampaignLevelDatas;
    for (int id : levelIds) {
        // The search also covers entries this loop has just appended, which is why an id repeated
        // in levelIds is added once.
        const bool present = std::any_of(entries.begin(), entries.end(),
                                         [id](const CampaignLevelData& level) { return level.LevelId == id; });
        if (!present) entries.push_back({id, LevelStatus::Closed});
    }
    // Nothing opens the first level but a fresh record: a record that lost it would lock the
    // whole campaign.
    for (CampaignLevelData& level : entries)
        if (level.LevelId == kFirstLevel && level.LevelStatus == LevelStatus::Closed) level.LevelStatus = LevelStatus::Open;
}

std::optional<LevelStatus> CampaignDataService::GetLevelStatus(int levelId) const {
    for (const CampaignLevelData& level : dataCache.CampaignLevelDatas)
        if (level.LevelId == levelId) return level.LevelStatus;
    return std::nullopt;
}

// An unknown id changes no entry, yet the record is stored all the same; the result tells only
// about the write, not whether the level was found.
bool CampaignDataService::SetLevelStatus(int levelId, LevelStatus status) {
    for (CampaignLevelData& level : dataCache.CampaignLevelDatas)
        if (level.LevelId == levelId) {
            level.LevelStatus = status;
            break;
        }
    // The whole cache is written, so levels appended by Build and a first level it reopened reach
    // the store here too.
    return Engine::PlayerPrefs::SetString(storeKey, Engine::JsonUtility::ToJson(dataCache));
}

}  // namespace Torvane::Core::Services
