// libFuzzer target: the JSON record reader (JsonUtility) and the configuration asset loader
// (AssetDatabase with every game kind). Seed it with the files under assets/.
//
// An input is one or more files separated by a line "--"; each becomes an asset file of its
// own, so references between them are linked too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/asset_kinds.h"
#include "data/base_building_config.h"
#include "data/race_config.h"
#include "engine/storage/asset_database.h"
#include "engine/core/debug.h"
#include "engine/storage/json_utility.h"

namespace FuzzRecords {

enum class Mood { Calm = 0, Angry = 1 };

struct Leaf {
    int count = 0;
    float weight = 0;
    bool flag = false;
    std::string label;
};
TORVANE_JSON_RECORD(Leaf, count, weight, flag, label)

struct Tree {
    std::vector<Leaf> leaves;
    std::vector<int> numbers;
    std::array<std::uint8_t, 3> bytes{};
    Mood mood = Mood::Calm;
    std::int64_t ticks = 0;
    Leaf root;
};
TORVANE_JSON_RECORD(Tree, leaves, numbers, bytes, mood, ticks, root)

}  // namespace FuzzRecords

namespace {

std::vector<std::string_view> SplitFiles(std::string_view text) {
    std::vector<std::string_view> files;
    constexpr std::string_view kSeparator = "\n--\n";
    while (true) {
        std::size_t at = text.find(kSeparator);
        files.push_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + kSeparator.size());
    }
    return files;
}

void FuzzRecordReader(std::string_view text) {
    using Torvane::Engine::JsonUtility;
    FuzzRecords::Tree tree;
    std::string error;
    if (JsonUtility::TryFromJson(text, tree, &error)) {
        // What was read must write and read back.
        std::string again = JsonUtility::ToJson(tree);
        FuzzRecords::Tree copy;
        if (!JsonUtility::TryFromJson(again, copy, &error)) __builtin_trap();
    }
}

void FuzzAssetLoader(std::string_view text) {
    using namespace Torvane;
    Engine::AssetDatabase db;
    Data::RegisterAssetKinds(db);
    std::vector<std::string_view> files = SplitFiles(text);
    for (std::size_t i = 0; i < files.size() && i < 16; ++i)
        db.AddText("F" + std::to_string(i) + ".json", files[i]);
    db.Link();
    for (const auto& fault : db.faults())
        if (fault.file.empty() || fault.message.empty()) __builtin_trap();  // every fault says where and what
    for (Config::BaseBuildingConfig* building : db.All<Config::BaseBuildingConfig>()) {
        (void)building->GetMaxLevels();
        building->UpdateLevelsAvailability({Data::UnitType::Knight1});
    }
    for (RaceConfig* race : db.All<RaceConfig>()) (void)race->Equals(race);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Torvane::Engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    FuzzRecordReader(text);
    FuzzAssetLoader(text);
    return 0;
}
