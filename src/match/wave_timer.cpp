/*
 * Polls the waves controller every frame and turns its timer into an image's fill amount.
 */
#include "match/wave_timer.h"

#include <algorithm>

#include "engine/image.h"
#include "match/waves_controller.h"

namespace Torvane {

float WaveTimer::Fill(float waited, float delay) {
    // Avoids dividing by zero and also catches NaN. Waiting 3 of 12 seconds gives 0.25.
    if (!(delay > 0.0f)) return 1.0f;
    return std::clamp(waited / delay, 0.0f, 1.0f);
}

void WaveTimer::Update() {
    Engine::Image* fill = image.Get();
    const WavesController* waves = wavesController.Get();
    if (!fill || !waves) return;
    fill->SetFillAmount(Fill(waves->CurrentWaveTimer(), waves->CurrentWaveDelay()));
}

}  // namespace Torvane
