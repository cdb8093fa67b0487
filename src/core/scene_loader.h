#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace Torvane {

/// A loading screen: loads a scene by build index and shows the engine's progress as a
/// percentage and a fill amount (the widgets show `ProgressText` and `ProgressFill`).
class SceneLoader : public Engine::Behaviour {
public:
    void Start() override;
    void LoadScene(int buildIndex);

    const std::string& ProgressText() const { return progressText; }
    float ProgressFill() const { return progressFill; }

    /// progress × 100 rounded to the nearest integer (halves to even), then "%".
    static std::string FormatProgress(float progress);

private:
    Engine::Routine LoadingRoutine(int buildIndex);

    std::string progressText;
    float progressFill = 0.0f;
};

}  // namespace Torvane
