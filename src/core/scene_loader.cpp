/*
 * Polls an asynchronous load once a frame and copies its progress into the shown text, the fill
 * value and whichever of the two widgets are set.
 */
#include "core/scene_loader.h"

#include <cmath>

#include "engine/ui/image.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"

namespace Torvane {

void SceneLoader::Start() { LoadScene(1); }

void SceneLoader::LoadScene(int buildIndex) { StartCoroutine(LoadingRoutine(buildIndex)); }

// For example, 0.456 gives "46%", while 0.125 is exactly 12.5 and gives "12%".
std::string SceneLoader::FormatProgress(float progress) {
    // nearbyint uses the default rounding mode, to nearest with halves to even.
    return std::to_string(static_cast<long>(std::nearbyint(static_cast<double>(progress) * 100.0))) + "%";
}

Engine::Routine SceneLoader::LoadingRoutine(int buildIndex) {
    Engine::AsyncOperation operation = Engine::SceneManager::LoadSceneAsync(buildIndex);
    if (!operation) co_return;
    while (!operation.isDone()) {
        shownText = FormatProgress(operation.progress());
        progressFill = operation.progress();
        if (Engine::Text* label = progressText.Get()) label->SetText(shownText);
        if (Engine::Image* image = progressImage.Get()) image->SetFillAmount(progressFill);
        // Suspends until the next frame; without it the loop would hold up the frame it is
        // reporting on.
        co_await Engine::NextFrame();
    }
}

}  // namespace Torvane
