#pragma once

#include "engine/storage/asset_database.h"

namespace Torvane {

/// Starting gold as once authored; nothing reads it (the warleader's StartGold does it).
struct FirstGoldConfig {
    int userGold = 0;
    int botGold = 0;

    int UserGold() const { return userGold; }
    int BotGold() const { return botGold; }
};

inline void ReadAssetRecord(Engine::AssetReader& reader, FirstGoldConfig& config) {
    reader.Required("userGold", config.userGold);
    reader.Required("botGold", config.botGold);
}

}  // namespace Torvane
