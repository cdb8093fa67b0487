#pragma once

namespace Torvane {

/// Settings of the unit-spawn clock ("Settings/Timer", default asset name "Timer").
struct TimerConfig {
    float spawnTime = 10.0f;  ///< period of the unit-spawn clock, seconds

    float SpawnTime() const { return spawnTime; }
};

}  // namespace Torvane
