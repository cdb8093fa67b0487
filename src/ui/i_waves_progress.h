#pragma once

namespace Torvane {

/// What the waves label needs of the wave schedule (the WavesController implements it).
class IWavesProgress {
public:
    virtual ~IWavesProgress() = default;
    /// Waves spawned so far.
    virtual float CurrentWaveCount() const = 0;
    /// Waves of the level.
    virtual int WavesCount() const = 0;
};

}  // namespace Torvane
