#pragma once

#include "engine/storage/asset_database.h"

namespace Torvane {

/// Camera drag settings; only the debug camera-speed screen reads them.
struct CameraMoverSettings {
    float screenSensibility = 0.05f;  // 0..1
    float speed = 2;
    float timeUntillBoost = 2;
    float boostedSpeed = 4;
    float Speed = 0;

    float ScreenSensibility() const { return screenSensibility; }
    float BoostedSpeed() const { return boostedSpeed; }
    float TimeUntillBoost() const { return timeUntillBoost; }
};

inline void ReadAssetRecord(Engine::AssetReader& reader, CameraMoverSettings& settings) {
    reader.Optional("screenSensibility", settings.screenSensibility);
    reader.Optional("speed", settings.speed);
    reader.Optional("timeUntillBoost", settings.timeUntillBoost);
    reader.Optional("boostedSpeed", settings.boostedSpeed);
    reader.Optional("Speed", settings.Speed);
    if (settings.screenSensibility < 0 || settings.screenSensibility > 1)
        reader.Fault("screenSensibility", "must lie between 0 and 1");
}

}  // namespace Torvane
