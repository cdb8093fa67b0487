/*
 * Scene load requests wait in a queue and complete in order over several calls of Advance.
 * LoadSceneAsync checks the name against SceneRegistry and queues a state shared with the returned
 * AsyncOperation. Advance works on the front request only; its last step replaces the scene
 * objects and marks the operation done, which callers see through the shared state.
 */
#include "engine/core/scene_manager.h"

#include <deque>
#include <exception>

#include "engine/core/debug.h"
#include "engine/core/scene_registry.h"
#include "engine/core/world.h"

namespace Torvane::Engine {

namespace {
struct SceneState {
    std::deque<std::shared_ptr<AsyncOperation::State>> queue;
    std::string activeName;
    int activeIndex = -1;
};

SceneState& M() {
    static SceneState state;
    return state;
}

// sceneName() returns a reference, so an empty operation needs a string that outlives the call.
const std::string kNoName;
}  // namespace

float AsyncOperation::progress() const { return state_ ? state_->progress : 0.0f; }
bool AsyncOperation::isDone() const { return state_ && state_->isDone; }
const std::string& AsyncOperation::sceneName() const { return state_ ? state_->sceneName : kNoName; }

AsyncOperation SceneManager::LoadSceneAsync(std::string_view sceneName) {
    int index = SceneRegistry::IndexOf(sceneName);
    if (index < 0) {
        Debug::LogError("SceneManager::LoadSceneAsync: scene '{}' is not registered", sceneName);
        return {};
    }
    auto state = std::make_shared<AsyncOperation::State>();
    state->sceneName = std::string(sceneName);
    state->buildIndex = index;
    M().queue.push_back(state);
    return AsyncOperation(std::move(state));
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex) {
    std::string name = SceneRegistry::NameOf(buildIndex);
    // Register rejects empty names, so an empty result can only mean an unknown index.
    if (name.empty()) {
        Debug::LogError("SceneManager::LoadSceneAsync: no scene has build index {}", buildIndex);
        return {};
    }
    return LoadSceneAsync(name);
}

const std::string& SceneManager::GetActiveSceneName() { return M().activeName; }
int SceneManager::GetActiveSceneBuildIndex() { return M().activeIndex; }

void SceneManager::Advance() {
    SceneState& m = M();
    if (m.queue.empty()) return;
    // This copy keeps the state alive after pop_front, even if the caller dropped its operation.
    std::shared_ptr<AsyncOperation::State> op = m.queue.front();
    ++op->framesLoading;
    if (op->framesLoading < kLoadFrames) {
        // With kLoadFrames at 3, the first call gives 0.9 * 1 / 2 = 0.45, the second 0.9, and the
        // third completes the load.
        op->progress = 0.9f * static_cast<float>(op->framesLoading) / static_cast<float>(kLoadFrames - 1);
        return;
    }
    m.queue.pop_front();
    World::DestroySceneObjects();
    // Set before the builder runs, so code called from it already sees the new scene as active.
    // The name stays set if the build fails.
    m.activeName = op->sceneName;
    m.activeIndex = op->buildIndex;
    // Looked up again: the registry may have changed since the request.
    if (const SceneBuilder* builder = SceneRegistry::Find(op->sceneName)) {
        try {
            World::BuildScene(*builder);
        } catch (const std::exception& e) {
            Debug::LogError("Scene '{}' failed to build and stays empty: {}", op->sceneName, e.what());
        }
    } else {
        Debug::LogError("Scene '{}' was unregistered while loading and stays empty", op->sceneName);
    }
    // Reached after a failed build as well, so code waiting on isDone() does not hang.
    op->progress = 1.0f;
    op->isDone = true;
}

void SceneManager::Reset() { M() = SceneState{}; }

}  // namespace Torvane::Engine
