#pragma once

#include "engine/storage/asset_database.h"

namespace Torvane {

/// The castle's income period as once authored; nothing reads it (the warleader's
/// MoneyGainSpeed sets the period).
struct GoldConfig {
    float time_to_gain_money = 5;  // seconds

    float Time_to_gain_money() const { return time_to_gain_money; }
};

inline void ReadAssetRecord(Engine::AssetReader& reader, GoldConfig& config) {
    reader.Required("time_to_gain_money", config.time_to_gain_money);
}

}  // namespace Torvane
