#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Torvane::Engine {

/// A scene load in progress. An empty operation (from a failed request) is false, never
/// done, and has progress 0: callers check it before waiting on it.
class AsyncOperation {
public:
    AsyncOperation() = default;

    /// 0 when requested, up to 0.9 while loading, 1 when done.
    float progress() const;
    bool isDone() const;
    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::string& sceneName() const;

    struct State {
        std::string sceneName;
        int buildIndex = -1;
        int framesLoading = 0;
        float progress = 0.0f;
        bool isDone = false;
    };

private:
    friend class SceneManager;
    explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

/// Loads registered scenes, one at a time in request order. A load advances in step 3 of
/// each frame after the request; on its last frame every object not marked with
/// GameObject::DontDestroyOnLoad is destroyed (OnDisable, OnDestroy), the scene's builder
/// runs, and the new objects wake. Their Start comes in step 4 of the same frame.
class SceneManager {
public:
    /// Frames a load takes, counting the one that completes it.
    static constexpr int kLoadFrames = 3;

    /// An unknown name logs an error naming it and returns an empty operation.
    static AsyncOperation LoadSceneAsync(std::string_view sceneName);
    /// An unknown build index logs an error naming it and returns an empty operation.
    static AsyncOperation LoadSceneAsync(int buildIndex);
    /// Empty before the first load completes.
    static const std::string& GetActiveSceneName();
    static int GetActiveSceneBuildIndex();

private:
    friend class Engine;
    static void Advance();
    static void Reset();
};

}  // namespace Torvane::Engine
