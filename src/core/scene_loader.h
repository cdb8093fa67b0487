#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Torvane::Engine {
class Image;
class Text;
}  // namespace Torvane::Engine

namespace Torvane {

/// A loading screen: loads a scene by build index and shows the engine's progress as a
/// percentage and a fill amount (`ProgressText`, `ProgressFill`), and on its widgets
/// when they are set.
class SceneLoader : public Engine::Behaviour {
public:
    /// Optional: its fill amount follows the progress.
    Engine::Ref<Engine::Image> progressImage;
    /// Optional: shows the percentage.
    Engine::Ref<Engine::Text> progressText;

    void Start() override;
    void LoadScene(int buildIndex);

    const std::string& ProgressText() const { return shownText; }
    float ProgressFill() const { return progressFill; }

    /// progress × 100 rounded to the nearest integer (halves to even), then "%".
    static std::string FormatProgress(float progress);

private:
    Engine::Routine LoadingRoutine(int buildIndex);

    std::string shownText;
    float progressFill = 0.0f;
};

}  // namespace Torvane
